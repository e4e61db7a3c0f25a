// Stand-alone savers of a passenger's history parts, one part at a time (the manifest import stores the
// history itself; these keep the same field rules for a caller holding a single part). A row that cannot be
// written rolls the saver's delete back and it answers NO.
#include "sync/DataManager.h"

#include "sync/import/HistoryImport.h"
#include "sync/import/ImportText.h"
#include "sync/import/ImportWriter.h"
#include "store/core/PersistenceLayer.h"
#include "store/records/PsgBaggage.h"
#include "store/records/PsgComplain.h"
#include "store/records/PsgPreference.h"
#include "store/records/ServiceEvent.h"

#include <QJsonArray>

namespace {

template <class Row> bool deleteAllOfPassenger(const QString &table, const QString &code)
{
    PersistenceLayer &layer = PersistenceLayer::shared();
    if (layer.tableExists(table))
        return ImportWriter::exec(QStringLiteral("delete from %1 where psg_id=?").arg(table), {code});
    layer.count<Row>();
    return true;
}

} // namespace

bool DataManager::SavePreferences(const QVariant &preference, const QString &code, const QString &flightId,
                                  int flightType)
{
    const QJsonObject pref = QJsonValue::fromVariant(preference).toObject();
    StoreTransaction tx;
    if (!deleteAllOfPassenger<PassengerPreferenceEntity>(_PsgPreference::TableName(), code))
        return tx.finish(false);
    if (HistoryImport::preferenceIsEmpty(pref))
        return tx.finish(true);
    const HistoryImport::Context ctx{code, flightId, QString(), GetDateStringByFlightType(flightType)};
    const QStringList v = HistoryImport::preferenceValues(pref, ctx);
    PassengerPreferenceEntity row;
    row.psgId = v.at(0);
    row.seatLocation = v.at(1);
    row.hotelClass = v.at(2);
    row.lang = v.at(3);
    row.personality = v.at(4);
    row.taboo = v.at(5);
    row.preferredTitle = v.at(6);
    row.mealType = v.at(7);
    row.readingLang = v.at(8);
    row.readingMaterial = v.at(9);
    row.faith = v.at(10);
    row.createDate = v.at(11);
    row.flightId = v.at(12);
    row.beverage = v.at(13);
    row.topic = v.at(14);
    row.specialRequests = v.at(15);
    row.mediaEntertainment = v.at(16);
    return tx.finish(PersistenceLayer::shared().save(row));
}

bool DataManager::SaveBaggage(const QVariant &baggage, const QString &code, const QString &flightId, int flightType)
{
    const QJsonObject bag = QJsonValue::fromVariant(baggage).toObject();
    const HistoryImport::Context ctx{code, flightId, QString(), GetDateStringByFlightType(flightType)};
    QStringList values = HistoryImport::baggageValues(bag, ctx);
    StoreTransaction tx;
    const bool deleted = deleteAllOfPassenger<PassengerBaggageEntity>(_PsgBaggage::TableName(), code);
    return tx.finish(deleted && HistoryImport::insertBaggage(values));
}

bool DataManager::SaveComplain(const QVariant &complainSummary, const QString &code, const QString &flightId,
                               int flightType)
{
    const QJsonArray list =
        QJsonValue::fromVariant(complainSummary).toObject().value(QLatin1StringView("COMPLAIN")).toArray();
    const HistoryImport::Context ctx{code, flightId, QString(), GetDateStringByFlightType(flightType)};
    StoreTransaction tx;
    bool written = true;
    for (const QJsonValue &c : list) {
        if (!c.isObject())
            continue;
        const QStringList values = HistoryImport::complaintValues(c.toObject(), ctx, false);
        if (HistoryImport::complaintStored(values.at(3), code))
            continue;
        written = deleteAllOfPassenger<PassengerComplainEntity>(_PsgComplain::TableName(), code) && written;
        written = HistoryImport::insertComplaint(values) && written;
    }
    return tx.finish(written);
}

bool DataManager::SaveServiceEvents(const QVariant &serviceEvents, const QString &code, const QString &flightId,
                                    int flightType)
{
    const QJsonArray list = QJsonValue::fromVariant(serviceEvents).toArray();
    const HistoryImport::Context ctx{code, flightId, QString(), GetDateStringByFlightType(flightType)};
    bool inserted = false;
    bool written = true;
    StoreTransaction tx;
    for (const QJsonValue &e : list) {
        if (!e.isObject())
            continue;
        const QStringList values = HistoryImport::serviceEventValues(e.toObject(), ctx, false);
        if (HistoryImport::serviceEventStored(values.at(9), code))
            continue;
        written = deleteAllOfPassenger<ServiceEventEntity>(_ServiceEvent::TableName(), code) && written;
        const bool one = HistoryImport::insertServiceEvent(values);
        written = one && written;
        inserted = one || inserted;
    }
    return tx.finish(written) && inserted;
}
