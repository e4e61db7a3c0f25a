#pragma once

#include "store/core/PersistenceLayer.h"
#include "store/core/RecordFields.h"
#include "sync/import/ImportText.h"

#include <QJsonArray>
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

// What replaceAll() did: the elements the reply held and whether the table holds rows afterwards.
struct Replaced {
    int elements = 0;
    bool stored = false;
};

// Replaces every row of a kind with one row per element of an array reply, in one transaction: each
// field with a service key takes its text ("(null)" for a key the element lacks) and the creation day
// takes day. A reply that is no array keeps the stored rows; a row that cannot be written rolls the
// whole replacement back.
template <class Row> Replaced replaceAll(const QString &reply, const QString &table, const QString &day)
{
    const auto elements = ImportText::parseArrayReply(reply);
    if (!elements)
        return {};
    PersistenceLayer &layer = PersistenceLayer::shared();
    qint64 stored = 0;
    {
        StoreTransaction tx(layer);
        bool written = true;
        if (layer.tableExists(table))
            written = layer.executeSql(QStringLiteral("delete from %1").arg(table));
        for (const QJsonValue &v : *elements) {
            Row row;
            fill(row, v.toObject(), [](const QJsonObject &obj, const char *key) {
                return ImportText::text(obj, QLatin1StringView(key), QStringLiteral("(null)"));
            });
            row.createDate = day;
            written = layer.save(row) && written;
        }
        stored = layer.count<Row>();
        if (!tx.finish(written))
            stored = 0;
    }
    return {int(elements->size()), stored > 0};
}

} // namespace GadgetFill
