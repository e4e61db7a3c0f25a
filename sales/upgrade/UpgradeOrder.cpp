/*
 * Builds and checks the seat-upgrade order record. paymentTypes is the one table of payment
 * methods: title, currency, name and code. indexOfCode, pointsOffered and build look methods up in
 * it by position or code. checkErrors validates the invoice form. build copies the "airvendOrder"
 * template and fills in its order, flight, payment, customer and seat-upgrade parts. writeBack
 * gives the passenger fields that change after the upgrade.
 */
#include "sales/upgrade/UpgradeOrder.h"

#include "sales/order/OrderNumber.h"
#include "sales/order/OrderRecord.h"
#include "store/DictManager.h"
#include "store/records/PassengerEntity.h"

#include <QRegularExpression>

const QList<UpgradeOrder::PaymentType> &UpgradeOrder::paymentTypes()
{
    // The order of entries matters, because build takes in.paymentIndex as a position in this
    // list; "P" is the only points method.
    static const QList<PaymentType> types{
        {QStringLiteral("现金"), QStringLiteral("CNY"), QStringLiteral("CASH"), QStringLiteral("M")},
        {QStringLiteral("信用卡"), QStringLiteral("CNY"), QStringLiteral("CREDIT"), QStringLiteral("C")},
        {QStringLiteral("会员积分"), QStringLiteral("QVP"), QStringLiteral("MEMBER POINT"), QStringLiteral("P")},
    };
    return types;
}

int UpgradeOrder::indexOfCode(const QString &code)
{
    for (int i = 0; i < paymentTypes().size(); ++i) {
        if (paymentTypes().at(i).code == code)
            return i;
    }
    return -1;
}

bool UpgradeOrder::pointsOffered(const QString &balance, const QVariantMap &priceArray, const QVariant &rawData)
{
    // An order already paid in points keeps points on offer whatever the balance now is.
    if (rawData.toMap().value(QStringLiteral("paymentType")).toString() == QLatin1String("P"))
        return true;
    if (!priceArray.contains(QStringLiteral("QVP")))
        return false;
    // For example, a balance of "800" against a QVP price of "1000" gives false.
    return OrderNumber::readInt(balance) >= OrderNumber::readInt(priceArray.value(QStringLiteral("QVP")).toString());
}

QStringList UpgradeOrder::statusCodes()
{
    return {QStringLiteral("10"), QStringLiteral("20"), QStringLiteral("50")};
}

QStringList UpgradeOrder::statusTitles()
{
    return {QStringLiteral("正常"), QStringLiteral("取消"), QStringLiteral("退单")};
}

QString UpgradeOrder::Check::errorMsg() const
{
    return OrderRecord::bulletList(messages);
}

UpgradeOrder::Check UpgradeOrder::checkErrors(const QString &invoiceNo, const QString &empId, const QString &paid,
                                              bool points)
{
    Check c;
    c.invoiceNo = invoiceNo.trimmed();
    c.empId = empId.trimmed();
    // The trimmed invoice number must be exactly 10 characters, and this applies only to cash or
    // card; points orders skip the check.
    if (!points && c.invoiceNo.size() != 10) {
        c.messages << QStringLiteral("发票号有错误");
        c.invoiceFailed = true;
    }
    if (c.empId.isEmpty()) {
        c.messages << QStringLiteral("请填写出票人工号");
        c.empIdFailed = true;
    } else if (c.empId.size() > 6) {
        c.messages << QStringLiteral("工号太长了");
        c.empIdFailed = true;
    }
    // The pattern also accepts empty text, and paid is not trimmed, so " 100" fails.
    static const QRegularExpression digits(QStringLiteral("^[0-9]*$"));
    if (!digits.match(paid).hasMatch()) {
        c.messages << QStringLiteral("收款数必须为数字");
        c.paidFailed = true;
    }
    return c;
}

namespace
{
// An absent value removes the key, so the template's value does not carry into the order.
void setOrRemove(QVariantMap &map, const QString &key, const std::optional<QString> &value)
{
    if (value)
        map.insert(key, *value);
    else
        map.remove(key);
}
} // namespace

QVariantMap UpgradeOrder::build(const QVariantMap &templ, const _PassengerEntity &p, const Input &in)
{
    QVariantMap r = templ;
    const QDateTime local = in.now.toLocalTime();
    // The same in.now feeds both the order number and orderTime.
    r.insert(QStringLiteral("orderNo"), OrderNumber::make(in.now, p.queryFltNbr, p.SeatNbr, true));
    r.insert(QStringLiteral("orderTime"), local.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    r.insert(QStringLiteral("orderStatus"), QStringLiteral("10"));
    r.insert(QStringLiteral("orderType"), QStringLiteral("C"));
    r.insert(QStringLiteral("orderChannel"), QStringLiteral("S"));
    r.insert(QStringLiteral("crewNo"), in.crewNo);
    // An index outside the table gives a default-constructed entry rather than an out-of-range
    // access.
    r.insert(QStringLiteral("paymentType"), paymentTypes().value(in.paymentIndex).code);

    QVariantMap flight = templ.value(QStringLiteral("flight")).toMap();
    setOrRemove(flight, QStringLiteral("tailNo"), in.leg ? std::optional<QString>(in.leg->tailNumber) : std::nullopt);
    flight.insert(QStringLiteral("flightNo"), p.queryFltNbr);
    flight.insert(QStringLiteral("flightDate"),
                  p.flightDate().isEmpty() ? local.toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss")) : p.flightDate());
    setOrRemove(flight, QStringLiteral("flightType"),
                in.leg ? std::optional<QString>(in.leg->intOrDomForAirvend()) : std::nullopt);
    flight.insert(QStringLiteral("depApt"), p.DepApt);
    flight.insert(QStringLiteral("arrApt"), p.ArrApt);
    r.insert(QStringLiteral("flight"), flight);

    QVariantList payments;
    // Any other currency leaves payments as an empty list; the template's first payment is the
    // base for the single entry.
    if (in.currency == QLatin1String("CNY") || in.currency == QLatin1String("QVP")) {
        QVariantMap payment = templ.value(QStringLiteral("payments")).toList().value(0).toMap();
        payment.insert(QStringLiteral("currency"), in.currency);
        payment.insert(QStringLiteral("totalAmount"), in.price);
        payment.insert(QStringLiteral("orginAmount"), in.price);
        payment.insert(QStringLiteral("totalDiscount"), QStringLiteral("1"));
        payment.insert(QStringLiteral("totalAllowance"), QStringLiteral("0"));
        payments << payment;
    }
    r.insert(QStringLiteral("payments"), payments);

    QVariantMap customer = templ.value(QStringLiteral("customer")).toMap();
    customer.insert(QStringLiteral("ffpNo"), p.FFNo);
    OrderRecord::fillCustomer(customer, p);
    r.insert(QStringLiteral("customer"), customer);

    QVariantMap cart = templ.value(QStringLiteral("cart")).toMap();
    QVariantMap upgrade = cart.value(QStringLiteral("seatUpgrade")).toMap();
    // Points orders carry no ticket number, in line with checkErrors skipping the invoice for
    // points.
    if (paymentTypes().value(in.paymentIndex).code != QLatin1String("P"))
        upgrade.insert(QStringLiteral("newTicketNo"), in.invoiceNo);
    upgrade.insert(QStringLiteral("newSeatNo"), in.targetSeat);
    upgrade.insert(QStringLiteral("newCabins"), in.newCabin);
    upgrade.insert(QStringLiteral("pnrNo"), p.PNR);
    cart.insert(QStringLiteral("seatUpgrade"), upgrade);
    r.insert(QStringLiteral("cart"), cart);

    // Nulls carried over from the template are turned into strings before the record is returned.
    return DictManager::dictionaryByReplacingNullsWithStrings(r);
}

QString UpgradeOrder::storedSeat(const QString &seatNo)
{
    // Seat numbers are padded on the left to three characters: "3C" becomes " 3C", and longer ones
    // stay as they are.
    return seatNo.rightJustified(3, u' ');
}

QMap<QString, QString> UpgradeOrder::writeBack(const _PassengerEntity &p, const QString &targetSeat,
                                               const QString &newCabin)
{
    // Class is the current cabin with the new cabin appended, so "Y" and "J" give "YJ".
    return {{QStringLiteral("SeatNbr"), storedSeat(targetSeat)}, {QStringLiteral("Class"), p.cabin() + newCabin}};
}

QVariantMap UpgradeOrder::templateRecord()
{
    return OrderRecord::firstMaster(QStringLiteral("airvendOrder"));
}
