/*
 * Fills Qt gadget objects from text rows of the SQLite store at Library/Vako.Cache. Only the
 * properties a gadget class declares itself are used, and those ending in '_' are left out of the
 * name mapping. A property is matched to a column either by name, through NamingRule, or by
 * position. FieldBindings resolve property index and column position once, so fillByBindings can
 * apply them to many rows. setProperty turns each text into the property's type.
 */
#include "store/core/EntityObject.h"

#include "platform/AppPaths.h"
#include "store/core/NamingRule.h"
#include "store/core/StoreDate.h"

#include <QDateTime>
#include <QMetaProperty>
#include <QVariant>

// Skips leading spaces, one sign and leading zeros, then looks at the next character: " +007",
// "yes" and "T" give true, while "00", "-0", "0.5" and "N" give false.
bool EntityObject::textToBool(const QString &text)
{
    qsizetype i = 0;
    while (i < text.size() && text.at(i).isSpace())
        ++i;
    if (i < text.size() && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-')))
        ++i;
    while (i < text.size() && text.at(i) == QLatin1Char('0'))
        ++i;
    if (i >= text.size())
        return false;
    const QChar c = text.at(i);
    return c == QLatin1Char('Y') || c == QLatin1Char('y') || c == QLatin1Char('T') || c == QLatin1Char('t') ||
           (c >= QLatin1Char('1') && c <= QLatin1Char('9'));
}

QString EntityObject::DataBasePath()
{
    return QStringLiteral("%1/Vako.Cache").arg(AppPaths::libraryDir());
}

// Keyed by property name, so the map and every binding built from it run in name order, not
// declaration order.
QMap<QString, QString> EntityObject::mappingOf(const QMetaObject &mo)
{
    QMap<QString, QString> map;
    for (int i = mo.propertyOffset(); i < mo.propertyCount(); ++i) {
        const QString name = QString::fromLatin1(mo.property(i).name());
        if (name.endsWith(QLatin1Char('_')))
            continue;
        map.insert(name, NamingRule::apply(name));
    }
    return map;
}

// Unlike mappingOf, this keeps declaration order, which is the order fillInOrder pairs with
// columns.
QStringList EntityObject::mappedColumns(const QMetaObject &mo)
{
    QStringList columns;
    for (int i = mo.propertyOffset(); i < mo.propertyCount(); ++i) {
        const QString name = QString::fromLatin1(mo.property(i).name());
        if (!name.endsWith(QLatin1Char('_')))
            columns << NamingRule::apply(name);
    }
    return columns;
}

SqlRows EntityObject::selectRows(const QString &table, const QStringList &columns, const QString &where)
{
    // Opens a fresh manager on the database path for this one query; the three calls below go
    // through SqliteManager's shared entry points with the same path.
    SqliteManager db;
    db.setDbPath(DataBasePath());
    return db.Select(table, columns, where);
}

bool EntityObject::selectEach(const QString &table, const QStringList &columns, const QString &where,
                              const std::function<void(const SqlTextRow &)> &onRow)
{
    return SqliteManager::selectEachShared(DataBasePath(), table, columns, where, onRow);
}

bool EntityObject::selectViews(const QString &table, const QStringList &columns, const QString &where,
                               const std::function<void(const SqlRowView &)> &onRow)
{
    return SqliteManager::selectViewsShared(DataBasePath(), table, columns, where, onRow);
}

bool EntityObject::selectUnsorted(const QString &table, const QStringList &columns, const QString &where,
                                  const std::function<void(const SqlRowView &)> &onRow)
{
    return SqliteManager::selectUnsortedShared(DataBasePath(), table, columns, where, onRow);
}

// The last occurrence wins when a column name repeats; an absent column gives -1.
qsizetype EntityObject::columnPosition(const QStringList &columns, const QString &column)
{
    return columns.lastIndexOf(column);
}

bool EntityObject::setText(const QMetaObject &mo, void *gadget, const QString &property, const QString &text)
{
    // An unknown property name returns false and leaves the gadget unchanged.
    const int idx = mo.indexOfProperty(property.toLatin1().constData());
    if (idx < 0)
        return false;
    return setProperty(mo.property(idx), gadget, text);
}

bool EntityObject::setProperty(const QMetaProperty &prop, void *gadget, const QString &text)
{
    switch (prop.metaType().id()) {
    case QMetaType::QString:
        if (text.isEmpty()) {
            // A MEMBER property only takes a value that compares unequal, and a null QString equals "":
            // go through a non-empty text so the field ends up "" rather than staying null.
            prop.writeOnGadget(gadget, QVariant(QStringLiteral(" ")));
            return prop.writeOnGadget(gadget, QVariant(QString(QLatin1String(""))));
        }
        return prop.writeOnGadget(gadget, QVariant(text));
    case QMetaType::Bool:
        return prop.writeOnGadget(gadget, QVariant(textToBool(text)));
    case QMetaType::QDateTime:
        return prop.writeOnGadget(gadget, QVariant(StoreDate::fromText(text)));
    // Any other type converts through QVariant; text that does not convert stores the type's
    // default value, so a stale value never remains.
    default: {
        QVariant v(text);
        if (!v.convert(prop.metaType()))
            v = QVariant(prop.metaType());
        return prop.writeOnGadget(gadget, v);
    }
    }
}

void EntityObject::fillByMapping(const QMetaObject &mo, void *gadget, const SqlRow &row,
                                 const QMap<QString, QString> &mapping)
{
    // A column missing from the row reads as "", which gives "", false or the type's default,
    // depending on the property.
    for (auto it = mapping.cbegin(); it != mapping.cend(); ++it)
        setText(mo, gadget, it.key(), row.value(it.value(), QStringLiteral("")));
}

void EntityObject::fillInOrder(const QMetaObject &mo, void *gadget, const SqlRow &row, const QStringList &columns)
{
    // Pairs the i-th own property with the i-th column and stops at the shorter of the two lists;
    // inherited properties are never filled.
    const int own = mo.propertyCount() - mo.propertyOffset();
    for (int i = 0; i < columns.size() && i < own; ++i) {
        const QMetaProperty prop = mo.property(mo.propertyOffset() + i);
        setText(mo, gadget, QString::fromLatin1(prop.name()), row.value(columns.at(i), QStringLiteral("")));
    }
}

EntityObject::FieldBindings EntityObject::mappingBindings(const QMetaObject &mo, const QMap<QString, QString> &mapping,
                                                          const QStringList &columns)
{
    FieldBindings bindings;
    bindings.reserve(mapping.size());
    for (auto it = mapping.cbegin(); it != mapping.cend(); ++it) {
        const int idx = mo.indexOfProperty(it.key().toLatin1().constData());
        // Properties that cannot be found are skipped. A column the query did not return keeps
        // position -1 in its binding.
        if (idx >= 0)
            bindings.append({idx, columnPosition(columns, it.value())});
    }
    return bindings;
}

EntityObject::FieldBindings EntityObject::orderBindings(const QMetaObject &mo, const QStringList &columns)
{
    FieldBindings bindings;
    const int own = mo.propertyCount() - mo.propertyOffset();
    for (int i = 0; i < columns.size() && i < own; ++i) {
        // By name, as fillInOrder() sets it, so that a property hidden by a later one of the same name
        // is treated alike.
        const int idx = mo.indexOfProperty(mo.property(mo.propertyOffset() + i).name());
        if (idx >= 0)
            bindings.append({idx, columnPosition(columns, columns.at(i))});
    }
    return bindings;
}

void EntityObject::fillByBindings(const QMetaObject &mo, void *gadget, const SqlTextRow &row,
                                  const FieldBindings &bindings)
{
    // Each binding reads the row by position, with no name lookups, and converts through the same
    // setProperty as setText.
    for (const FieldBinding &b : bindings)
        setProperty(mo.property(b.property), gadget, textAt(row, b.column));
}
