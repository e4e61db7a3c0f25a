#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// One product in the shopping cart, as its barcode (or a stored order) gives it. Prices stay text exactly
// as read; only the first price segment prices the product, all segments stay with it.
struct ShoppingItem {
    QString pid;
    QString name;
    QString method;
    QStringList segs;
    QStringList price; // cash price of each segment
    QStringList point; // points price of each segment
    quint32 quty = 0;
    std::optional<double> discount; // 0 for products read from a barcode, none for rebuilt ones

    // Appending in place is the same to anyone holding the list: a shared list is copied before it changes.
    void addPrice(const QString &value) { price.append(value); }
    void addPoint(const QString &value) { point.append(value); }

    // The first cash price in cents (0 when there is none or it is not an amount).
    qint64 cashCents() const;
    // The first points price as a whole number (0 when there is none).
    qint64 points() const;
};

// The cart as the whole process shares it: unset when the application starts, then replaced (never
// changed) by every change of a shopping screen's cart and emptied after every saved order.
namespace SharedCart
{
// The products in row order; nullopt while unset.
std::optional<QList<ShoppingItem>> items();
void set(const QList<ShoppingItem> &items);
// Back to unset (tests).
void reset();
} // namespace SharedCart
