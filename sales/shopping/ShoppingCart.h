#pragma once

#include "sales/shopping/ShoppingItem.h"

#include <QMap>
#include <QString>
#include <QStringList>

// The shopping screen's cart: products by product number in row order, and its totals (cash in cents,
// points whole). Every change is stored into SharedCart.
class ShoppingCart
{
public:
    // A product barcode text: "01|name|number|method|tag,cash-points[;tag,cash-points...]". None for any
    // other text, and for a price segment without "," or "-", an empty price field, a trailing ";", a
    // price that is not a plain number, a cash price with more than two decimals, or a price of more than
    // 15 digits before the point.
    static std::optional<ShoppingItem> parseItem(const QString &text);

    // One more unit of the product; a product already in the cart takes the new item's prices, for all its
    // units. False (nothing changes) for no item, and when the totals could then no longer be counted.
    bool addItemToCart(const std::optional<ShoppingItem> &item);
    // Totals from scratch: quantity x first price of every product (never below 0). Every change of the
    // cart runs it.
    void castAccount();
    // False (nothing changes) when the totals could then no longer be counted.
    bool setQuantity(const QString &pid, quint32 quantity);
    void removeItem(const QString &pid);
    // Replaces the cart with these products (row order kept) and recomputes the totals; not stored.
    void load(const QList<ShoppingItem> &items);
    // Whether both totals can be counted (cents and points as 64-bit whole numbers). A cart that cannot is
    // never ordered: only a stored order read back, or products of one, can bring it here, since the
    // changes above refuse to.
    bool fits() const { return m_fits; }

    QStringList itemArray() const { return m_rows; }
    const QMap<QString, ShoppingItem> &cart() const { return m_cart; }
    QList<ShoppingItem> items() const;
    int rowCount() const { return int(m_rows.size()); }
    ShoppingItem itemAt(int row) const { return m_cart.value(m_rows.value(row)); }

    qint64 totalCash() const { return m_totalCash; }
    qint64 total() const { return m_total; }
    qint64 discountCash() const { return m_discountCash; }
    qint64 discount() const { return m_discount; }

    // The three total labels: "¥398.00+28000", "-0", ...; the total and the payment say the amount is too
    // large when it cannot be counted.
    QString orderTotal() const;
    QString orderDiscount() const { return QStringLiteral("-") + amountText(m_discountCash, m_discount); }
    QString orderPayment() const;
    // What the total labels show for a cart whose totals cannot be counted.
    static QString tooLargeText();

    // "¥%.2f" of the cash with "+points" when there are points; the points alone without cash.
    static QString amountText(qint64 cents, qint64 points);
    // The unit price of a row: "¥398.00+28000" or "22000".
    static QString unitPriceText(const ShoppingItem &item);
    // The row's subtitle: two blanks, the unit price, " 点", and " ×n" from two units on.
    static QString subtitle(const ShoppingItem &item);
    // The quantity popover's label: "<unit price>点 × n件" ("0" for the price when no product is chosen).
    static QString quantityText(const std::optional<ShoppingItem> &item, int quantity);

    // Stores the products into SharedCart.
    void share() const;

private:
    QStringList m_rows;
    QMap<QString, ShoppingItem> m_cart;
    qint64 m_totalCash = 0;
    qint64 m_total = 0;
    qint64 m_discountCash = 0;
    qint64 m_discount = 0;
    bool m_fits = true;
};
