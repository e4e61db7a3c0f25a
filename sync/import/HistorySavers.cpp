// Stand-alone savers of a passenger's history parts, one part at a time (the manifest import stores the
// history itself; these keep the same field rules for a caller holding a single part). A row that cannot be
// written rolls the saver's delete back and it answers NO.
#include "sync/DataManager.h"

#include "store/core/PersistenceLayer.h"
#include "store/records/PsgBaggage.h"
#include "store/records/PsgComplain.h"
#include "store/records/PsgPreference.h"
#include "store/records/ServiceEvent.h"
#include "sync/import/HistoryImport.h"
#include "sync/import/ImportWriter.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMetaProperty>

namespace
{

// When the table exists, every row whose psg_id is the code is deleted and the delete's result is
// the answer. Otherwise there is nothing to delete: the layer's count for Row is taken and the
// answer is true.
template <class Row> bool deleteAllOfPassenger(const QString &table, const QString &code)
{
    PersistenceLayer &layer = PersistenceLayer::shared();
    if (layer.tableExists(table))
        return ImportWriter::exec(QStringLiteral("delete from %1 where psg_id=?").arg(table), {code});
    layer.count<Row>();
    return true;
}

// A part handed over as a variant, read as the manifest import reads the reply (a part of another shape
// reads as an empty object or list).
void readObject(const QVariant &part, JsonReply &doc)
{
    doc.parse(QJsonDocument(QJsonValue::fromVariant(part).toObject()).toJson(QJsonDocument::Compact));
}

void readArray(const QVariant &part, JsonReply &doc)
{
    // A part that is no list reads as an empty array, so the loop in SaveServiceEvents sees no
    // element.
    doc.parse(QJsonDocument(QJsonValue::fromVariant(part).toArray()).toJson(QJsonDocument::Compact));
}

// What a saver fills itself, as UTF-8.
struct SaverContext {
    SaverContext(const QString &code, const QString &flightId, const QString &recordDay)
        : code8(code.toUtf8()), flightId8(flightId.toUtf8()), recordDay8(recordDay.toUtf8())
    {
    }
    // The context is rebuilt from the three UTF-8 members on each call, so each saver keeps ctx as
    // a local until its rows are filled.
    HistoryImport::Context context() const { return {code8, flightId8, recordDay8}; }
    QByteArray code8;
    QByteArray flightId8;
    QByteArray recordDay8;
};

QString textOf(QByteArrayView utf8)
{
    const QString s = QString::fromUtf8(utf8);
    // A missing cell (a null view) becomes an empty, non-null text, so each property or key check
    // gets "" rather than a null QString.
    return s.isNull() ? QStringLiteral("") : s;
}

bool insertRow(const QString &table, const QStringList &columns, const HistoryImport::RowTexts &rows)
{
    // The one-row texts are bound in column order, and only a result of exactly 1 counts as
    // written.
    return ImportWriter::insertUtf8Rows(table, columns, rows.values()) == 1;
}

} // namespace

bool DataManager::SavePreferences(const QVariant &preference, const QString &code, const QString &flightId,
                                  int flightType)
{
    JsonReply doc;
    readObject(preference, doc);
    StoreTransaction tx;
    // The delete comes before the empty check, so an empty preference part still clears what was
    // stored for the passenger.
    if (!deleteAllOfPassenger<PassengerPreferenceEntity>(_PsgPreference::TableName(), code))
        return tx.finish(false);
    // Nothing to insert, so the delete is committed and the saver answers YES.
    if (HistoryImport::preferenceIsEmpty(doc.root()))
        return tx.finish(true);
    const SaverContext ctx(code, flightId, GetDateStringByFlightType(flightType));
    // Each cell is sized to the gadget's property count, so cell i of row 0 is written to property
    // i.
    HistoryImport::RowTexts rows(PassengerPreferenceEntity::staticMetaObject.propertyCount());
    HistoryImport::appendPreference(rows, doc.root(), ctx.context());
    // Saved as a row of its kind, so a table of an older layout gains its missing columns.
    PassengerPreferenceEntity row;
    const QMetaObject &mo = PassengerPreferenceEntity::staticMetaObject;
    for (int i = 0; i < mo.propertyCount(); ++i)
        mo.property(i).writeOnGadget(&row, textOf(rows.at(0, i)));
    // The save's result decides between commit and rollback of the delete.
    return tx.finish(PersistenceLayer::shared().save(row));
}

bool DataManager::SaveBaggage(const QVariant &baggage, const QString &code, const QString &flightId, int flightType)
{
    JsonReply doc;
    readObject(baggage, doc);
    const SaverContext ctx(code, flightId, GetDateStringByFlightType(flightType));
    HistoryImport::RowTexts rows(_PsgBaggage::Columns().size());
    HistoryImport::appendBaggage(rows, doc.root(), ctx.context());
    StoreTransaction tx;
    const bool deleted = deleteAllOfPassenger<PassengerBaggageEntity>(_PsgBaggage::TableName(), code);
    // The && short-circuits, so no insert is tried once the delete has failed, and the rollback
    // leaves the old row in place.
    return tx.finish(deleted && insertRow(_PsgBaggage::TableName(), _PsgBaggage::Columns(), rows));
}

bool DataManager::SaveComplain(const QVariant &complainSummary, const QString &code, const QString &flightId,
                               int flightType)
{
    JsonReply doc;
    readObject(complainSummary, doc);
    const JsonReply::Value list = doc.root().value(QLatin1StringView("COMPLAIN"));
    const SaverContext ctx(code, flightId, GetDateStringByFlightType(flightType));
    StoreTransaction tx;
    bool written = true;
    // A COMPLAIN value that is not an array starts undefined, so the loop does not run and the
    // empty transaction commits as YES.
    for (JsonReply::Value c = list.isArray() ? list.first() : JsonReply::Value(); !c.isUndefined(); c = c.next()) {
        if (!c.isObject())
            continue;
        HistoryImport::RowTexts rows(_PsgComplain::Columns().size());
        HistoryImport::appendComplaint(rows, c, ctx.context(), false);
        // A complaint whose date text is already stored for this passenger is skipped and leaves
        // the table untouched.
        if (HistoryImport::complaintStored(textOf(rows.at(0, HistoryImport::kComplaintDateColumn)), code))
            continue;
        // The call stands left of the && so each step still runs after an earlier failure, while
        // written keeps any NO.
        written = deleteAllOfPassenger<PassengerComplainEntity>(_PsgComplain::TableName(), code) && written;
        written = insertRow(_PsgComplain::TableName(), _PsgComplain::Columns(), rows) && written;
    }
    return tx.finish(written);
}

bool DataManager::SaveServiceEvents(const QVariant &serviceEvents, const QString &code, const QString &flightId,
                                    int flightType)
{
    JsonReply doc;
    readArray(serviceEvents, doc);
    const SaverContext ctx(code, flightId, GetDateStringByFlightType(flightType));
    // Set only when at least one event row went in.
    bool inserted = false;
    bool written = true;
    StoreTransaction tx;
    for (JsonReply::Value e = doc.root().first(); !e.isUndefined(); e = e.next()) {
        if (!e.isObject())
            continue;
        HistoryImport::RowTexts rows(_ServiceEvent::Columns().size());
        HistoryImport::appendServiceEvent(rows, e, ctx.context(), false);
        if (HistoryImport::serviceEventStored(textOf(rows.at(0, HistoryImport::kEventDescriptionColumn)), code))
            continue;
        written = deleteAllOfPassenger<ServiceEventEntity>(_ServiceEvent::TableName(), code) && written;
        const bool one = insertRow(_ServiceEvent::TableName(), _ServiceEvent::Columns(), rows);
        written = one && written;
        inserted = one || inserted;
    }
    // The transaction is finished first. An empty list, or one whose events were all stored
    // already, then commits but answers NO.
    return tx.finish(written) && inserted;
}
