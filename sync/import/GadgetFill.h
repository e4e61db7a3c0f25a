#pragma once

#include <QJsonObject>
#include <QMetaProperty>
#include <QString>

#include <initializer_list>
#include <utility>

// Fills the text properties of a write-side row from reply keys: {reply key, property name} pairs.
namespace GadgetFill {

using KeyMap = std::initializer_list<std::pair<const char *, const char *>>;

inline void setText(const QMetaObject &mo, void *row, const char *property, const QString &text)
{
    const int index = mo.indexOfProperty(property);
    Q_ASSERT(index >= 0);
    if (index >= 0)
        mo.property(index).writeOnGadget(row, QVariant(text));
}

// Each property gets the text of its key (ImportText::text), `missing` when the key is absent.
template <class Row, class TextOf>
void fill(Row &row, const QJsonObject &obj, KeyMap keys, TextOf textOf)
{
    for (const auto &[key, property] : keys)
        setText(Row::staticMetaObject, &row, property, textOf(obj, key));
}

} // namespace GadgetFill
