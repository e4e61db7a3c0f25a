#pragma once

#include "store/records/FlightEntity.h"

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <optional>

class _PassengerEntity;

// The rules of the upgrade invoice form: payment types, the input checks, the order record written to
// the upgrade queue and the seat and class written back to the passenger.
namespace UpgradeOrder
{
struct PaymentType {
    QString title;    // segment title
    QString currency; // of the amount
    QString name;     // shown on the invoice
    QString code;     // paymentType stored
};
// Cash, credit card, member points, by segment index.
const QList<PaymentType> &paymentTypes();
// Segment index of a stored paymentType ("M" 0, "C" 1, "P" 2); -1 for another.
int indexOfCode(const QString &code);

// Member points are offered when the balance covers the points price, or for a stored points order.
bool pointsOffered(const QString &balance, const QVariantMap &priceArray, const QVariant &rawData);

// Order status of a stored order by status segment index: "10" normal, "20" cancelled, "50" refunded.
QStringList statusCodes();
QStringList statusTitles();

struct Check {
    QStringList messages;
    bool invoiceFailed = false;
    bool empIdFailed = false;
    bool paidFailed = false;
    QString invoiceNo; // trimmed, as the field keeps it
    QString empId;
    int failures() const { return int(messages.size()); }
    // The messages in the overlay's bullet form; "" when nothing failed.
    QString errorMsg() const;
};
// Invoice or MCO number of exactly 10 characters (not for points), a staff number of 1 to 6 characters,
// an amount of digits only (empty passes); blanks around the numbers are removed first.
Check checkErrors(const QString &invoiceNo, const QString &empId, const QString &paid, bool points);

struct Input {
    QDateTime now;        // order number and order time
    int paymentIndex = 0; // segment index
    QString currency;     // "CNY" or "QVP"
    qint64 price = 0;
    QString crewNo;
    QString invoiceNo;
    QString targetSeat; // "NA" for a forced upgrade
    QString newCabin;
    std::optional<_FlightEntity> leg;
};
// The first order of the shipped order-sheet template.
QVariantMap templateRecord();
// A new upgrade order from the template: order number, time, status "10", payment, flight, customer and
// the upgrade; missing leg values leave their keys out; top-level nulls become "".
QVariantMap build(const QVariantMap &templ, const _PassengerEntity &passenger, const Input &input);

// A seat number as the passenger data stores it: right-aligned in three characters.
QString storedSeat(const QString &seatNo);
// The columns written back to the passenger: SeatNbr and Class (old booking class + new cabin).
QMap<QString, QString> writeBack(const _PassengerEntity &passenger, const QString &targetSeat, const QString &newCabin);
} // namespace UpgradeOrder
