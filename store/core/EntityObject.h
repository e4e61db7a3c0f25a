#pragma once

#include "store/core/SqliteManager.h"

#include <QList>
#include <QMap>
#include <QMetaObject>
#include <QMetaProperty>
#include <QObject>
#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <utility>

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
// queryWith(where, fill) runs the select and lets the class fill each object itself (for derived values);
// queryInOrder(where, fill) does the same with rows by position (row.at(i) is T::Columns().at(i)), which
// spares wide records a lookup by name per column, and queryViewsInOrder(where, fill) with rows as views
// of their columns, which spares them every text made and copied on the way (queryUnsorted(where, fill)
// the same for a condition that does not sort, faster still). The two styles above read rows by position
// too, through bindings of property to column position worked out once per query.
// Every property of a returned object holds text ("" where the column was NULL).
class EntityObject
{
    Q_GADGET
public:
    // The store file: "<Library>/Vako.Cache".
    static QString DataBasePath();
    // Text to flag as stored flags are read everywhere: after blanks, a sign and leading zeros, a first
    // character of Y, T or 1-9 means true ("1", "YES", "true", "2"); anything else false.
    static bool textToBool(const QString &text);

    // Property name -> column name by the naming rule, over the properties the class declares itself
    // (inherited ones are not listed); a property whose name ends in "_" is left out.
    static QMap<QString, QString> mappingOf(const QMetaObject &mo);
    // The same columns as a list in declared order.
    static QStringList mappedColumns(const QMetaObject &mo);

    // Runs T::TableName()/columns/where on a new SqliteManager over the store file (closed on return).
    static SqlRows selectRows(const QString &table, const QStringList &columns, const QString &where);
    // The same, each row handed by position to onRow as it is read; false on any failure.
    static bool selectEach(const QString &table, const QStringList &columns, const QString &where,
                           const std::function<void(const SqlTextRow &)> &onRow);
    // The same, each row handed as a view of its columns.
    static bool selectViews(const QString &table, const QStringList &columns, const QString &where,
                            const std::function<void(const SqlRowView &)> &onRow);
    // The same for a condition that does not sort the rows, each handed over as SQLite makes it (see
    // SqliteManager::selectUnsortedShared).
    static bool selectUnsorted(const QString &table, const QStringList &columns, const QString &where,
                               const std::function<void(const SqlRowView &)> &onRow);

    // Where a name-keyed row would find a column: the last position of that expression in columns
    // (a row keyed by expression keeps the last of equal ones); -1 when it is not selected.
    static qsizetype columnPosition(const QStringList &columns, const QString &column);
    // The text at a position of a row by position; "" when the position is not in the row.
    static QString textAt(const SqlTextRow &row, qsizetype position)
    {
        return position >= 0 && position < row.size() ? row.at(position) : QStringLiteral("");
    }

    // A property of a record and the position of the column that fills it.
    struct FieldBinding {
        int property = -1;
        qsizetype column = -1;
    };
    using FieldBindings = QList<FieldBinding>;
    // The bindings fillByMapping() and fillInOrder() follow, worked out once per query.
    static FieldBindings mappingBindings(const QMetaObject &mo, const QMap<QString, QString> &mapping,
                                         const QStringList &columns);
    static FieldBindings orderBindings(const QMetaObject &mo, const QStringList &columns);
    // Sets each bound property from its column's text as setText() does.
    static void fillByBindings(const QMetaObject &mo, void *gadget, const SqlTextRow &row,
                               const FieldBindings &bindings);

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

    template <class T, class Fill> static QList<T> queryInOrder(const QString &where, Fill fill)
    {
        // Filled in place in blocks that stay where they are, then moved once into a list of the right
        // size: a growing list of wide records would move them all again, into fresh memory, each time.
        QList<T> out;
        std::deque<T> filled;
        if (!selectEach(T::TableName(), T::Columns(), where,
                        [&filled, &fill](const SqlTextRow &row) { fill(filled.emplace_back(), row); }))
            return out;
        out.reserve(qsizetype(filled.size()));
        for (T &obj : filled)
            out.append(std::move(obj));
        return out;
    }

    // queryInOrder() with each row as a view of its columns (see SqlRowView), for classes that fill their
    // records straight from the columns: fill(record, row, before, older) gets the record filled before and
    // the one before that (nullptr where there is none), whose texts the view can share. The records are
    // made where the list keeps them: a wide class declares itself Q_RELOCATABLE_TYPE so that the list grows
    // without moving them one by one.
    template <class T, class Fill> static QList<T> queryViewsInOrder(const QString &where, Fill fill)
    {
        return filledInPlace<T>(where, fill, selectViews);
    }

    // queryViewsInOrder() for a condition that does not sort the rows, about twice as fast on wide rows.
    template <class T, class Fill> static QList<T> queryUnsorted(const QString &where, Fill fill)
    {
        return filledInPlace<T>(where, fill, selectUnsorted);
    }

    // Same records as queryWith() with fillByMapping(), through bindings worked out once.
    template <class T> static QList<T> queryByMapping(const QString &where)
    {
        const FieldBindings bindings = mappingBindings(T::staticMetaObject, T::Mapping(), T::Columns());
        return queryInOrder<T>(where, [&bindings](T &obj, const SqlTextRow &row) {
            fillByBindings(T::staticMetaObject, &obj, row, bindings);
        });
    }

    // Same records as queryWith() with fillInOrder(), through bindings worked out once.
    template <class T> static QList<T> queryByList(const QString &where)
    {
        const FieldBindings bindings = orderBindings(T::staticMetaObject, T::Columns());
        return queryInOrder<T>(where, [&bindings](T &obj, const SqlTextRow &row) {
            fillByBindings(T::staticMetaObject, &obj, row, bindings);
        });
    }

private:
    template <class T, class Fill, class Select>
    static QList<T> filledInPlace(const QString &where, Fill &fill, Select select)
    {
        QList<T> out;
        if (!select(T::TableName(), T::Columns(), where, [&out, &fill](const SqlRowView &row) {
                out.emplaceBack();
                const qsizetype n = out.size();
                fill(out.last(), row, n > 1 ? &out.at(n - 2) : nullptr, n > 2 ? &out.at(n - 3) : nullptr);
            }))
            return {};
        return out;
    }

    static bool setProperty(const QMetaProperty &prop, void *gadget, const QString &text);
};
