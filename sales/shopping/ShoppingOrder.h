#pragma once

#include "sales/shopping/ShoppingItem.h"
#include "store/records/FlightEntity.h"

#include <QDateTime>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <optional>

class _PassengerEntity;

// The rules of a shopping order: the form checks of the cart screen and the payment popup, the order
// record written to the shopping queue, and the text of its QR code.
namespace ShoppingOrder
{
// The consignee part of the cart screen's form.
struct OrderForm {
    QString cardNo;
    QString consignee;
    QString phone;
    QString address;
    QString postCode;
    QString remark;
};
enum class Field { CardNo, Consignee, Phone, Address, PostCode, Remark, CrewNo };

struct Check {
    QStringList messages;
    QList<Field> failed; // in rule order
    // "<ul>..</ul>" of the messages; "" when nothing failed.
    QString errorMsg() const;
    bool passed() const { return messages.isEmpty(); }
};
// The cart screen's check: a product in the cart, totals that can be counted (amountsFit), then card
// number (12), consignee name (up to 20), address (up to 60), phone (up to 20), post code (up to 10, may be
// empty), remark (up to 50, may be empty). The texts are trimmed of blanks and tabs in place first.
Check checkValidation(int cartRows, bool amountsFit, OrderForm &form);
// The payment popup's check: a crew number of 1 to 6 characters, trimmed in place first.
Check checkCrewNo(QString &crewNo);

// The first order of the shipped shopping order template.
QVariantMap templateRecord();

struct NewOrder {
    QDateTime now;
    QList<ShoppingItem> items;
    qint64 totalPoints = 0;
    qint64 totalCashCents = 0;
    OrderForm form;
    QString crewNo;
    std::optional<_FlightEntity> leg;
};
// A new shopping order from the template (order number from the passenger's query flight number and seat
// as stored).
QVariantMap buildNew(const QVariantMap &templ, const _PassengerEntity &passenger, const NewOrder &order);
// A stored order saved again from its view: only the consignee details, remark and crew number change.
// The queue key ("_PKEY") the record was shown with is not stored with it.
QVariantMap updateStored(const QVariantMap &stored, const OrderForm &form, const QString &crewNo);

// The products of a stored order as cart items (one cash and one points price each).
QList<ShoppingItem> itemsOfRecord(const QVariantMap &record);

// "10#,<key>,<cash total>,<points total>,<cash net %.2f>,<points net>,<product>,..."; each product as
// "number|quantity|cash|points|name" with names of 26 characters or more cut to 24.
QString qrText(const QVariantMap &record);
} // namespace ShoppingOrder
