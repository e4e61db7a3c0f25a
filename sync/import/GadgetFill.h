#pragma once

#include <QJsonObject>
#include <QString>

#include <initializer_list>
#include <utility>

// Fills the text members of a write-side row from reply keys: {reply key, member} pairs.
namespace GadgetFill {

template <class Row>
using KeyMap = std::initializer_list<std::pair<const char *, QString Row::*>>;

// Each member gets textOf(obj, key), which decides what a missing or null value becomes.
template <class Row, class TextOf>
void fill(Row &row, const QJsonObject &obj, KeyMap<Row> keys, TextOf textOf)
{
    for (const auto &[key, member] : keys)
        row.*member = textOf(obj, key);
}

} // namespace GadgetFill
