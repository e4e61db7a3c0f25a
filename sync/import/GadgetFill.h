#pragma once

#include "store/core/RecordFields.h"

#include <QJsonObject>
#include <QString>

// Fills the text members of a write-side row from a reply element by the kind's field list: every field
// with a service key (Row::ServiceKeys) gets textOf(obj, key), which decides what a missing or null value
// becomes; the import sets the others.
namespace GadgetFill {

template <class Row, class TextOf> void fill(Row &row, const QJsonObject &obj, TextOf textOf)
{
    for (const RecordField<Row> &field : Row::ServiceKeys) {
        if (field.serviceKey)
            row.*field.member = textOf(obj, field.serviceKey);
    }
}

// The same for a kind read from several objects of a reply (Row::ServiceSources): every field with a
// service key gets textOf(source, key), which picks the object and applies the source's rule.
template <class Row, class TextOf> void fillSourced(Row &row, TextOf textOf)
{
    for (const auto &field : Row::ServiceSources) {
        if (field.serviceKey)
            row.*field.member = textOf(field.source, field.serviceKey);
    }
}

} // namespace GadgetFill
