/*
 * Validates the order form and builds, updates and reads back order records held as QVariantMaps.
 * checkValidation and checkCrewNo trim their inputs in place and collect every failing message
 * with its field, rather than stopping at the first. buildNew fills a copy of a template record
 * (from templateRecord) with the cart, order fields, flight, payments and customer. updateStored
 * changes only the contact fields, comment and crew number of a stored record. itemsOfRecord and
 * qrText read a record's products and payments back, the latter into the comma-separated QR text.
 */
#include "sales/shopping/ShoppingOrder.h"

#include "sales/order/Money.h"
#include "sales/order/OrderNumber.h"
#include "sales/order/OrderRecord.h"
#include "store/DictManager.h"
#include "store/records/PassengerEntity.h"

QString ShoppingOrder::Check::errorMsg() const
{
    // The messages and failed fields are not kept in step, since the cart messages have no field.
    return OrderRecord::bulletList(messages);
}

namespace
{
using ShoppingOrder::Check;
using ShoppingOrder::Field;

// Empty -> the first message; longer than the limit -> the second.
void lengthRule(Check &c, Field field, const QString &text, bool required, int limit, const char *empty,
                const char *tooLong)
{
    // Empty and required wins over length, and without required the empty message is never used.
    // Length counts QString units, so a 21-character consignee gives the too-long message and
    // marks Consignee.
    if (required && text.isEmpty()) {
        c.messages << QString::fromUtf8(empty);
        c.failed << field;
    } else if (text.size() > limit) {
        c.messages << QString::fromUtf8(tooLong);
        c.failed << field;
    }
}
} // namespace

ShoppingOrder::Check ShoppingOrder::checkValidation(int cartRows, bool amountsFit, OrderForm &form)
{
    Check c;
    // An empty cart takes precedence; the too-large message is only added for a cart with rows.
    if (cartRows <= 0)
        c.messages << QStringLiteral("购物车空着呢！");
    else if (!amountsFit)
        c.messages << QStringLiteral("订单金额太大,无法记录");
    // Trimmed in place, so the caller's form keeps the trimmed text, and every length below is
    // measured after trimming.
    for (QString *text : {&form.cardNo, &form.consignee, &form.address, &form.phone, &form.postCode, &form.remark})
        *text = OrderNumber::trimBlanks(*text);
    if (form.cardNo.isEmpty()) {
        c.messages << QStringLiteral("会员卡号未填");
        c.failed << Field::CardNo;
    } else if (form.cardNo.size() != 12) {
        c.messages << QStringLiteral("卡号长度必须是12位");
        c.failed << Field::CardNo;
    }
    lengthRule(c, Field::Consignee, form.consignee, true, 20, "收货人姓名未填", "收货人姓名太长,请不要超过20个字");
    lengthRule(c, Field::Address, form.address, true, 60, "配送地址未填", "配送地址太长,请不要超过60个字");
    lengthRule(c, Field::Phone, form.phone, true, 20, "联系电话未填", "联系电话太长,请不要超过20位");
    // Postcode and remark may be empty, so only their lengths are checked.
    lengthRule(c, Field::PostCode, form.postCode, false, 10, "", "邮编长度太长，请不要超过10位");
    lengthRule(c, Field::Remark, form.remark, false, 50, "", "备注长度太长,请不要超过50字");
    return c;
}

ShoppingOrder::Check ShoppingOrder::checkCrewNo(QString &crewNo)
{
    Check c;
    crewNo = OrderNumber::trimBlanks(crewNo);
    // Required, at most 6 characters, and written back trimmed through the reference.
    lengthRule(c, Field::CrewNo, crewNo, true, 6, "乘务员工号未填", "乘务员工号太长,不能超过6位");
    return c;
}

namespace
{
QVariantMap priceEntry(const QVariantMap &templ, const QString &currency, const QString &sale)
{
    // Starting from the template's first price keeps its other fields. Sale and price both carry
    // the item's text unchanged.
    QVariantMap p = templ;
    p.insert(QStringLiteral("currency"), currency);
    p.insert(QStringLiteral("sale"), sale);
    p.insert(QStringLiteral("price"), sale);
    p.insert(QStringLiteral("discount"), QStringLiteral("1"));
    p.insert(QStringLiteral("allowance"), QStringLiteral("0"));
    return p;
}

QVariantMap paymentEntry(const QVariantMap &templ, const QString &currency, const QVariant &amount)
{
    QVariantMap p = templ;
    p.insert(QStringLiteral("currency"), currency);
    p.insert(QStringLiteral("totalAmount"), amount);
    p.insert(QStringLiteral("orginAmount"), amount);
    p.insert(QStringLiteral("totalDiscount"), QStringLiteral("1"));
    p.insert(QStringLiteral("totalAllowance"), QStringLiteral("0"));
    return p;
}
} // namespace

QVariantMap ShoppingOrder::buildNew(const QVariantMap &templ, const _PassengerEntity &p, const NewOrder &o)
{
    QVariantMap r = templ;
    const QDateTime local = o.now.toLocalTime();

    QVariantMap cart = templ.value(QStringLiteral("cart")).toMap();
    // Only the template's first product and its first price serve as patterns, and the built list
    // replaces the template's products. A template without them gives empty patterns, so the
    // entries hold only the fields set here.
    const QVariantMap productTemplate = cart.value(QStringLiteral("airvendProduct")).toList().value(0).toMap();
    const QVariantMap priceTemplate = productTemplate.value(QStringLiteral("prices")).toList().value(0).toMap();
    QVariantList products;
    for (const ShoppingItem &item : o.items) {
        QVariantMap product = productTemplate;
        product.insert(QStringLiteral("productNo"), item.pid);
        product.insert(QStringLiteral("productName"), item.name);
        product.insert(QStringLiteral("quantity"), qint64(item.quty));
        QVariantList prices;
        // Only the first segment prices the order. A product with no points text or no cash text
        // gets no entry for that currency, so it carries one or two prices.
        if (!item.point.value(0).isEmpty())
            prices << priceEntry(priceTemplate, QStringLiteral("QVP"), item.point.value(0));
        if (!item.price.value(0).isEmpty())
            prices << priceEntry(priceTemplate, QStringLiteral("CNY"), item.price.value(0));
        product.insert(QStringLiteral("prices"), prices);
        products << product;
    }
    cart.insert(QStringLiteral("airvendProduct"), products);
    r.insert(QStringLiteral("cart"), cart);

    // The order number is built from the moment, flight number and seat; orderTime is that moment
    // in local time.
    r.insert(QStringLiteral("orderNo"), OrderNumber::make(o.now, p.queryFltNbr, p.SeatNbr, false));
    r.insert(QStringLiteral("orderTime"), local.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    r.insert(QStringLiteral("orderStatus"), QStringLiteral("10"));
    r.insert(QStringLiteral("orderType"), QStringLiteral("S"));
    r.insert(QStringLiteral("orderChannel"), QStringLiteral("S"));
    r.insert(QStringLiteral("orderComment"), o.form.remark);
    r.insert(QStringLiteral("crewNo"), o.crewNo);

    QVariantMap flight = templ.value(QStringLiteral("flight")).toMap();
    // Without a leg, the template's tail number and flight type are removed rather than left at
    // template values.
    if (o.leg) {
        flight.insert(QStringLiteral("tailNo"), o.leg->tailNumber);
        flight.insert(QStringLiteral("flightType"), o.leg->intOrDomForAirvend());
    } else {
        flight.remove(QStringLiteral("tailNo"));
        flight.remove(QStringLiteral("flightType"));
    }
    flight.insert(QStringLiteral("flightNo"), p.queryFltNbr);
    // The date comes from the passenger, or from the local date when the passenger has none. The
    // time of day always comes from now, giving "<date>T<HH:mm:ss>".
    const QString day = p.flightDate().isEmpty() ? local.toString(QStringLiteral("yyyy-MM-dd")) : p.flightDate();
    flight.insert(QStringLiteral("flightDate"), day + u'T' + local.toString(QStringLiteral("HH:mm:ss")));
    flight.insert(QStringLiteral("depApt"), p.DepApt);
    flight.insert(QStringLiteral("arrApt"), p.ArrApt);
    r.insert(QStringLiteral("flight"), flight);

    const QVariantMap paymentTemplate = templ.value(QStringLiteral("payments")).toList().value(0).toMap();
    QVariantList payments;
    // Points count when non-zero and cash only when positive, for both the payments and
    // paymentType.
    if (o.totalPoints != 0)
        payments << paymentEntry(paymentTemplate, QStringLiteral("QVP"), o.totalPoints);
    // Points go in as a number and cash as formatted text. For example, 39800 cents with 28000
    // points give a QVP entry of 28000, a CNY entry of 398.00 and paymentType CP.
    if (o.totalCashCents > 0)
        payments << paymentEntry(paymentTemplate, QStringLiteral("CNY"), Money::formatCents(o.totalCashCents));
    r.insert(QStringLiteral("payments"), payments);
    // With neither amount, no paymentType is written, so the template's value, if any, stays.
    if (o.totalPoints != 0 && o.totalCashCents > 0)
        r.insert(QStringLiteral("paymentType"), QStringLiteral("CP"));
    else if (o.totalCashCents > 0)
        r.insert(QStringLiteral("paymentType"), QStringLiteral("C"));
    else if (o.totalPoints != 0)
        r.insert(QStringLiteral("paymentType"), QStringLiteral("P"));

    QVariantMap customer = templ.value(QStringLiteral("customer")).toMap();
    customer.insert(QStringLiteral("ffpNo"), o.form.cardNo);
    // fillCustomer runs before the form's contact fields are inserted, so those form values
    // replace whatever it sets under the same keys.
    OrderRecord::fillCustomer(customer, p);
    customer.insert(QStringLiteral("mobile"), o.form.phone);
    customer.insert(QStringLiteral("consigneeMobile"), o.form.phone);
    customer.insert(QStringLiteral("consignee"), o.form.consignee);
    customer.insert(QStringLiteral("address"), o.form.address);
    customer.insert(QStringLiteral("postCode"), o.form.postCode);
    r.insert(QStringLiteral("customer"), customer);
    return r;
}

QVariantMap ShoppingOrder::updateStored(const QVariantMap &stored, const OrderForm &form, const QString &crewNo)
{
    QVariantMap r = stored;
    // The returned map carries no key field. Products, payments, the card number and everything
    // else keep their stored values.
    r.remove(QString::fromLatin1(DictManager::PKeyField));
    QVariantMap customer = r.value(QStringLiteral("customer")).toMap();
    customer.insert(QStringLiteral("mobile"), form.phone);
    customer.insert(QStringLiteral("consigneeMobile"), form.phone);
    customer.insert(QStringLiteral("consignee"), form.consignee);
    customer.insert(QStringLiteral("address"), form.address);
    customer.insert(QStringLiteral("postCode"), form.postCode);
    r.insert(QStringLiteral("customer"), customer);
    r.insert(QStringLiteral("orderComment"), form.remark);
    r.insert(QStringLiteral("crewNo"), crewNo);
    return r;
}

namespace
{
// The cash and points sale prices of a stored product entry ("" when it has none).
QPair<QString, QString> salePrices(const QVariantMap &product)
{
    QString cash, points;
    // A QVP entry gives the points and any other currency counts as cash. A later entry of the
    // same kind overwrites an earlier one.
    for (const QVariant &v : product.value(QStringLiteral("prices")).toList()) {
        const QVariantMap price = v.toMap();
        if (price.value(QStringLiteral("currency")).toString() == QLatin1String("QVP"))
            points = price.value(QStringLiteral("sale")).toString();
        else
            cash = price.value(QStringLiteral("sale")).toString();
    }
    return {cash, points};
}
} // namespace

QList<ShoppingItem> ShoppingOrder::itemsOfRecord(const QVariantMap &record)
{
    QList<ShoppingItem> items;
    const QVariantList products =
        record.value(QStringLiteral("cart")).toMap().value(QStringLiteral("airvendProduct")).toList();
    for (const QVariant &v : products) {
        const QVariantMap product = v.toMap();
        ShoppingItem item;
        item.name = product.value(QStringLiteral("productName")).toString();
        item.pid = product.value(QStringLiteral("productNo")).toString();
        const auto [cash, points] = salePrices(product);
        // A rebuilt item holds one price and one point; segs and method stay empty.
        item.addPrice(cash);
        item.addPoint(points);
        // A negative quantity becomes 0 before the unsigned cast, so it cannot wrap to a huge
        // count.
        item.quty =
            quint32(qMax<qint64>(0, OrderNumber::readInt(product.value(QStringLiteral("quantity")).toString())));
        items << item;
    }
    return items;
}

QString ShoppingOrder::qrText(const QVariantMap &record)
{
    QVariantMap cash, points;
    bool hasCash = false, hasPoints = false;
    for (const QVariant &v : record.value(QStringLiteral("payments")).toList()) {
        const QVariantMap payment = v.toMap();
        // As in salePrices, QVP means points and anything else cash, and the last payment of each
        // kind wins.
        if (payment.value(QStringLiteral("currency")).toString() == QLatin1String("QVP")) {
            points = payment;
            hasPoints = true;
        } else {
            cash = payment;
            hasCash = true;
        }
    }
    // Net = original x (1 - discount) - allowance, the rate taken to hundredths.
    auto netCents = [](const QVariantMap &payment) {
        // For example, an original of 1000, a rate of 20 (0.20) and an allowance of 100 give 1000
        // × 80 / 100 − 100 = 700.
        const qint64 orgin = Money::centsOf(payment.value(QStringLiteral("orginAmount"))).value_or(0);
        const qint64 rate = Money::centsOf(payment.value(QStringLiteral("totalDiscount"))).value_or(0);
        const qint64 allowance = Money::centsOf(payment.value(QStringLiteral("totalAllowance"))).value_or(0);
        return orgin * (100 - rate) / 100 - allowance;
    };
    // The fields are "10#", the record's key, the stored cash and points totals, the cash and
    // points nets, then one '|'-joined entry per product.
    QStringList fields{QStringLiteral("10#"), record.value(QString::fromLatin1(DictManager::PKeyField)).toString()};
    fields << (hasCash ? cash.value(QStringLiteral("totalAmount")).toString() : QStringLiteral("0"));
    fields << (hasPoints ? points.value(QStringLiteral("totalAmount")).toString() : QStringLiteral("0"));
    fields << (hasCash ? Money::formatCents(netCents(cash)) : QStringLiteral("0"));
    // Points are whole; a net below 0 is shown as 0 rather than wrapped round.
    fields << (hasPoints ? QString::number(qMax<qint64>(0, netCents(points) / 100)) : QStringLiteral("0"));
    const QVariantList products =
        record.value(QStringLiteral("cart")).toMap().value(QStringLiteral("airvendProduct")).toList();
    for (const QVariant &v : products) {
        const QVariantMap product = v.toMap();
        const auto [cashSale, pointsSale] = salePrices(product);
        QString name = product.value(QStringLiteral("productName")).toString();
        // Names of 26 or more characters are cut to 24, while a 25-character name stays whole.
        if (name.size() >= 26)
            name = name.left(24);
        const QString number = product.value(QStringLiteral("productNo")).toString();
        const QString quantity = product.value(QStringLiteral("quantity")).toString();
        // Empty parts become "0" so each entry has five parts. For example, P1, quantity 2, cash
        // 3.50, no points and name Tea give "P1|2|3.50|0|Tea".
        fields << QStringList{number.isEmpty() ? QStringLiteral("0") : number,
                              quantity.isEmpty() ? QStringLiteral("0") : quantity,
                              cashSale.isEmpty() ? QStringLiteral("0") : cashSale,
                              pointsSale.isEmpty() ? QStringLiteral("0") : pointsSale, name}
                      .join(u'|');
    }
    // With no products, the text still ends in a comma after the nets.
    if (products.isEmpty())
        return fields.join(u',') + u',';
    return fields.join(u',');
}

QVariantMap ShoppingOrder::templateRecord()
{
    // Every new order starts as a copy of this record; buildNew takes its product, price and
    // payment patterns from it.
    return OrderRecord::firstMaster(QStringLiteral("airvendOrderTest"));
}
