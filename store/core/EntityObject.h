#pragma once

#include "SqliteManager.h"

#include <QList>
#include <QMap>
#include <QMetaObject>
#include <QObject>
#include <QString>
#include <QStringList>

// Base of every read-side record class.
//
// A read-side record is a Q_GADGET value type (records come back by value in a QList; copy freely)
// with one Q_PROPERTY per column it reads, named like the write-side property. Each class provides
// three static operations, usually one line each through the helpers below:
//
//   class _CrewEntity : public EntityObject
//   {
//       Q_GADGET
//       Q_PROPERTY(QString crewName MEMBER crewName)
//       Q_PROPERTY(QString createDate MEMBER createDate)
//   public:
//       QString crewName;
//       QString createDate;
//
//       static QString TableName() { return QStringLiteral("crew_entity"); }
//       static QMap<QString, QString> Mapping() { return mappingOf(staticMetaObject); }
//       static QStringList Columns() { return mappedColumns(staticMetaObject); }
//       static QList<_CrewEntity> Query(const QString &where = {}) { return queryByMapping<_CrewEntity>(where); }
//   };
//
// Two filling styles:
//  - mapping-driven (queryByMapping): selects T::Columns() and sets every property named in
//    T::Mapping() from the row's value under its column;
//  - literal-list (queryByList): T::Columns() is a literal list; the i-th column sets the i-th
//    property the class declares itself, in declared order.
// queryWith(where, fill) runs the select and lets the class fill each object itself (for derived values).
// Every property of a returned object holds text ("" where the column was NULL).
class EntityObject
{
    Q_GADGET
public:
    // The store file: "<Library>/Vako.Cache".
    static QString DataBasePath();

    // Property name -> column name by the naming rule, over the properties the class declares itself
    // (inherited ones are not listed); a property whose name ends in "_" is left out.
    static QMap<QString, QString> mappingOf(const QMetaObject &mo);
    // The same columns as a list in declared order.
    static QStringList mappedColumns(const QMetaObject &mo);

    // Runs T::TableName()/columns/where on a new SqliteManager over the store file (closed on return).
    static SqlRows selectRows(const QString &table, const QStringList &columns, const QString &where);

    // Sets one property of a gadget from column text (bool from "1"/"0", dates from the store's date text).
    static bool setText(const QMetaObject &mo, void *gadget, const QString &property, const QString &text);
    static void fillByMapping(const QMetaObject &mo, void *gadget, const SqlRow &row,
                              const QMap<QString, QString> &mapping);
    static void fillInOrder(const QMetaObject &mo, void *gadget, const SqlRow &row, const QStringList &columns);

    template <class T, class Fill> static QList<T> queryWith(const QString &where, Fill fill)
    {
        QList<T> out;
        const SqlRows rows = selectRows(T::TableName(), T::Columns(), where);
        out.reserve(rows.size());
        for (const SqlRow &row : rows) {
            T obj;
            fill(obj, row);
            out.append(std::move(obj));
        }
        return out;
    }

    template <class T> static QList<T> queryByMapping(const QString &where)
    {
        const QMap<QString, QString> mapping = T::Mapping();
        return queryWith<T>(
            where, [&mapping](T &obj, const SqlRow &row) { fillByMapping(T::staticMetaObject, &obj, row, mapping); });
    }

    template <class T> static QList<T> queryByList(const QString &where)
    {
        const QStringList columns = T::Columns();
        return queryWith<T>(
            where, [&columns](T &obj, const SqlRow &row) { fillInOrder(T::staticMetaObject, &obj, row, columns); });
    }
};
