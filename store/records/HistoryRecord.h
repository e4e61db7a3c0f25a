#pragma once

#include "store/core/EntityObject.h"

#include <QMetaObject>
#include <QStringList>

// The passenger-history records read their flags strictly: only the text "1" is YES ("true", "Y" or ""
// are NO), unlike the looser flag reading of the other records. Everything else fills by position.
namespace HistoryRecord
{
void fillInOrder(const QMetaObject &mo, void *gadget, const SqlRow &row, const QStringList &columns);

template <class T> QList<T> query(const QString &where)
{
    const QStringList columns = T::Columns();
    return EntityObject::queryWith<T>(
        where, [&columns](T &obj, const SqlRow &row) { fillInOrder(T::staticMetaObject, &obj, row, columns); });
}
} // namespace HistoryRecord
