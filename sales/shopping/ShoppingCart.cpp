/*
 * Keeps the cart as a map of products keyed by product number plus a list giving their row order,
 * with totals recomputed from scratch by castAccount after each change. addItemToCart and
 * setQuantity snapshot the state and roll the change back when a cart that fitted would stop
 * fitting. removeItem and load apply their changes without that check. Successful edits publish
 * the rows to SharedCart; load does not.
 */
#include "sales/shopping/ShoppingCart.h"

#include "sales/order/Money.h"

#include <QRegularExpression>
#include <QtNumeric>

std::optional<ShoppingItem> ShoppingCart::parseItem(const QString &text)
{
    const QStringList fields = text.split(u'|');
    // For example, "01|Tea|P1|m|a,3.50-200" splits into exactly five fields. Any other first
    // field, or an extra '|', rejects the text.
    if (fields.size() != 5 || fields.at(0) != QLatin1String("01"))
        return std::nullopt;
    // Points are whole, and like cash (see Money) hold no more than 15 digits, so that totals stay
    // exact counts.
    static const QRegularExpression wholeNumber(QStringLiteral("^\\d{1,15}$"));
    ShoppingItem item;
    item.name = fields.at(1);
    item.pid = fields.at(2);
    item.method = fields.at(3);
    // An empty segment field splits into one empty segment, which fails the two-part check below,
    // as does a trailing ';'. So a product needs at least one priced segment.
    item.segs = fields.at(4).split(u';');
    for (const QString &segment : std::as_const(item.segs)) {
        const QStringList tagAndPrices = segment.split(u',');
        if (tagAndPrices.size() != 2)
            return std::nullopt;
        const QStringList prices = tagAndPrices.at(1).split(u'-');
        if (prices.size() != 2 || !Money::parseCents(prices.at(0)) || !wholeNumber.match(prices.at(1)).hasMatch())
            return std::nullopt;
        item.addPrice(prices.at(0));
        item.addPoint(prices.at(1));
    }
    // Barcode items start at quantity 0; addItemToCart adds the first unit.
    item.discount = 0;
    item.quty = 0;
    return item;
}

bool ShoppingCart::addItemToCart(const std::optional<ShoppingItem> &item)
{
    if (!item)
        return false;
    const QStringList rows = m_rows;
    const QMap<QString, ShoppingItem> cart = m_cart;
    const bool fitted = m_fits;
    ShoppingItem added = *item;
    // A product already present keeps its quantity but takes every other field from the new item,
    // prices included. A new product is appended to the row order.
    if (m_cart.contains(added.pid))
        added.quty = m_cart.value(added.pid).quty;
    else
        m_rows.append(added.pid);
    added.quty += 1;
    m_cart.insert(added.pid, added);
    castAccount();
    // Only a change that turns a fitting cart into a non-fitting one is undone; a cart that
    // already did not fit takes the change.
    if (fitted && !m_fits) {
        m_rows = rows;
        m_cart = cart;
        castAccount();
        return false;
    }
    share();
    return true;
}

namespace
{
// Quantity x unit price added to a total; nullopt once it can no longer be counted. A negative unit
// price (only a damaged stored order can carry one) counts as nothing.
std::optional<qint64> addLine(std::optional<qint64> total, quint32 quantity, qint64 unit)
{
    // A null total stays null through all later lines, so one overflow anywhere makes the whole
    // total uncountable.
    if (!total || unit <= 0)
        return total;
    qint64 line = 0;
    qint64 sum = 0;
    // For example, quantity 2 at 28000 points adds 56000. The overflow checks report a product or
    // sum beyond qint64 instead of letting it wrap.
    if (qMulOverflow(qint64(quantity), unit, &line) || qAddOverflow(*total, line, &sum))
        return std::nullopt;
    return sum;
}
} // namespace

void ShoppingCart::castAccount()
{
    // The totals always follow from the cart's lines, so what is shown and paid matches the products. A
    // total that cannot be counted is not held at some nearby figure: the cart says it does not fit, and
    // the order is refused.
    std::optional<qint64> points = 0;
    std::optional<qint64> cash = 0;
    for (const ShoppingItem &item : std::as_const(m_cart)) {
        points = addLine(points, item.quty, item.points());
        cash = addLine(cash, item.quty, item.cashCents());
    }
    m_fits = points && cash;
    m_total = points.value_or(0);
    m_totalCash = cash.value_or(0);
    // Discounts are always reset to 0 here, so orderPayment shows the same figures as orderTotal.
    m_discountCash = m_discount = 0;
}

bool ShoppingCart::setQuantity(const QString &pid, quint32 quantity)
{
    if (!m_cart.contains(pid))
        return true;
    const quint32 before = m_cart.value(pid).quty;
    const bool fitted = m_fits;
    m_cart[pid].quty = quantity;
    castAccount();
    if (fitted && !m_fits) {
        m_cart[pid].quty = before;
        castAccount();
        return false;
    }
    share();
    return true;
}

void ShoppingCart::removeItem(const QString &pid)
{
    if (!m_cart.contains(pid))
        return;
    m_cart.remove(pid);
    m_rows.removeAll(pid);
    castAccount();
    share();
}

void ShoppingCart::load(const QList<ShoppingItem> &items)
{
    m_rows.clear();
    m_cart.clear();
    for (const ShoppingItem &item : items) {
        // Duplicate product numbers keep one row, at the first position, holding the last item's
        // data.
        if (!m_cart.contains(item.pid))
            m_rows.append(item.pid);
        m_cart.insert(item.pid, item);
    }
    castAccount();
}

QList<ShoppingItem> ShoppingCart::items() const
{
    QList<ShoppingItem> list;
    for (const QString &pid : m_rows)
        list.append(m_cart.value(pid));
    return list;
}

void ShoppingCart::share() const
{
    SharedCart::set(items());
}

QString ShoppingCart::tooLargeText()
{
    return QStringLiteral("金额太大");
}

QString ShoppingCart::orderTotal() const
{
    return m_fits ? amountText(m_totalCash, m_total) : tooLargeText();
}

QString ShoppingCart::orderPayment() const
{
    return m_fits ? amountText(m_totalCash - m_discountCash, m_total - m_discount) : tooLargeText();
}

QString ShoppingCart::amountText(qint64 cents, qint64 points)
{
    // Cash shows only when positive: (39800, 28000) gives "¥398.00+28000", (39800, 0) has no "+0",
    // and (0, 22000) gives "22000".
    if (cents > 0) {
        QString text = QStringLiteral("¥") + Money::formatCents(cents);
        if (points != 0)
            text += u'+' + QString::number(points);
        return text;
    }
    return QString::number(points);
}

QString ShoppingCart::unitPriceText(const ShoppingItem &item)
{
    const qint64 cents = item.cashCents();
    return (cents > 0 ? QStringLiteral("¥%1+").arg(Money::formatCents(cents)) : QString()) +
           QString::number(item.points());
}

QString ShoppingCart::subtitle(const ShoppingItem &item)
{
    // For example, 3 units at 28000 points with no cash give "  28000 点 ×3".
    QString text = QStringLiteral("  %1 点").arg(unitPriceText(item));
    if (item.quty >= 2)
        text += QStringLiteral(" ×%1").arg(item.quty);
    return text;
}

QString ShoppingCart::quantityText(const std::optional<ShoppingItem> &item, int quantity)
{
    return QStringLiteral("%1点 × %2件").arg(item ? unitPriceText(*item) : QStringLiteral("0")).arg(quantity);
}
