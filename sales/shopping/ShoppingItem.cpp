/*
 * Reads an item's first cash and points prices through the order helpers, and guards the
 * process-wide shared cart with one mutex, so each read or replacement from any thread sees a
 * whole list.
 */
#include "sales/shopping/ShoppingItem.h"

#include "sales/order/Money.h"
#include "sales/order/OrderNumber.h"

#include <QMutex>

qint64 ShoppingItem::cashCents() const
{
    return Money::centsOf(price.value(0)).value_or(0);
}

qint64 ShoppingItem::points() const
{
    return OrderNumber::readInt(point.value(0));
}

namespace
{
QMutex g_mutex;
std::optional<QList<ShoppingItem>> g_items;
} // namespace

std::optional<QList<ShoppingItem>> SharedCart::items()
{
    const QMutexLocker lock(&g_mutex);
    return g_items;
}

void SharedCart::set(const QList<ShoppingItem> &items)
{
    const QMutexLocker lock(&g_mutex);
    g_items = items;
}

void SharedCart::reset()
{
    const QMutexLocker lock(&g_mutex);
    g_items.reset();
}
