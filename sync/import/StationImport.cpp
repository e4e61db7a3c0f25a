// Station imports: seat view, outstation contacts, weather forecasts, meteorological reports, airports and
// the flight log. Each replaces its rows in one transaction, and only once the reply has proved usable; a
// row that cannot be written (a full disk) rolls the whole replacement back and the import answers NO.
#include "sync/DataManager.h"

#include "platform/Clock.h"
#include "sync/import/GadgetFill.h"
#include "sync/import/ImportText.h"
#include "sync/import/ImportWriter.h"
#include "platform/Logging.h"
#include "store/core/PersistenceLayer.h"
#include "store/records/AirportEntity.h"
#include "store/records/FlightRecordEntity.h"
#include "store/records/MeteoEntity.h"
#include "store/records/SeatViewEntity.h"
#include "store/records/StationContactEntity.h"
#include "store/records/WeatherEntity.h"

#include <QMutexLocker>

namespace {

// The station imports write "(null)" for a key the element lacks.
QString field(const QJsonObject &obj, const char *key)
{
    return ImportText::text(obj, QLatin1StringView(key), QStringLiteral("(null)"));
}

// An element's values in the kind's column order: each field under its service key, the day for the
// field the import fills itself (the day of the synchronisation).
template <class Row> QStringList serviceValues(const QJsonObject &e, const QString &day)
{
    QStringList values;
    for (const auto &f : Row::ServiceKeys)
        values << (f.serviceKey ? field(e, f.serviceKey) : day);
    return values;
}

// The elements of an array reply; none for a failed, unreadable or non-array reply.
QJsonArray elementsOf(const QString &reply)
{
    return ImportText::parseArrayReply(reply).value_or(QJsonArray());
}

// Creates a missing table with no rows (a first save would leave a blank row that every later
// "any rows?" check would count).
template <class Row> bool deleteOrCreate(const QString &table, const QString &deleteSql, const QStringList &values = {})
{
    PersistenceLayer &layer = PersistenceLayer::shared();
    if (layer.tableExists(table))
        return ImportWriter::exec(deleteSql, values);
    layer.count<Row>();
    return true;
}

// A seat view is JSON or the service's "no seat map" word; anything else is a failed download.
bool isSeatViewText(const QString &reply)
{
    if (reply == QLatin1String("HostBusy"))
        return true;
    if (ImportText::isFailedReply(reply))
        return false;
    return ImportText::parseReply(reply).has_value();
}

} // namespace

bool DataManager::SaveSeatView(const QString &reply, uint flightType, const QString &flightId)
{
    const QString day = GetDateStringByFlightType(int(flightType));
    const QString where = ImportWriter::where(
        QStringLiteral("where create_date=? and (flight_id=? or flight_id='QV'||?)"), {day, flightId, flightId});
    PersistenceLayer &layer = PersistenceLayer::shared();
    if (!isSeatViewText(reply)) {
        qCInfo(lcSync) << "seat view unusable; stored seat view kept";
        appendMessageString(QStringLiteral("座位视图"), 0, false);
        return false;
    }
    qint64 found = 0;
    {
        StoreTransaction tx(layer);
        bool written = true;
        if (layer.tableExists(_SeatViewEntity::TableName()))
            written = layer.executeSql(QStringLiteral("delete from seat_view_entity ") + where);
        SeatViewEntity row;
        row.flightId = flightId.toUpper();
        row.createDate = day;
        // Seat numbers and statuses read from it reach the crew's upgrade orders.
        row.seatView = ImportText::withoutUnstorableEscapes(reply);
        written = layer.save(row) && written;
        found = layer.count<SeatViewEntity>(where);
        if (!tx.finish(written))
            found = 0;
    }
    appendMessageString(QStringLiteral("座位视图"), int(found), found != 0);
    return found != 0;
}

bool DataManager::SaveStationContact(const QString &reply)
{
    const QJsonArray elements = elementsOf(reply);
    if (elements.isEmpty()) {
        appendMessageString(QStringLiteral("外站站长通讯录"), 0, true);
        return true;
    }
    const QString day = GetDateStringByFlightType();
    // Every field but the day comes from the element.
    static const QString insert = ImportWriter::insertText(_StationContactEntity::TableName(),
                                                           _StationContactEntity::Columns());
    PersistenceLayer &layer = PersistenceLayer::shared();
    qint64 stored = 0;
    {
        StoreTransaction tx(layer);
        bool written = deleteOrCreate<StationContactEntity>(_StationContactEntity::TableName(),
                                                            QStringLiteral("delete from station_contact_entity "));
        for (const QJsonValue &v : elements) {
            const QJsonObject e = v.toObject();
            written = ImportWriter::exec(insert, serviceValues<StationContactEntity>(e, day)) && written;
        }
        stored = layer.count<StationContactEntity>(ImportWriter::where(QStringLiteral("where create_date=?"), {day}));
        if (!tx.finish(written))
            stored = 0;
    }
    const bool success = stored > 0;
    appendMessageString(QStringLiteral("外站站长通讯录"), int(elements.size()), success);
    return success;
}

bool DataManager::SaveWeather(const QString &reply)
{
    const QJsonArray elements = elementsOf(reply);
    if (elements.isEmpty()) {
        appendMessageString(QStringLiteral("天气"), 0, true);
        return true;
    }
    const QString day = GetDateStringByFlightType();
    const QString where = ImportWriter::where(QStringLiteral(" where weather_date=?"), {day});
    static const QString insert = ImportWriter::insertText(_WeatherEntity::TableName(), _WeatherEntity::Columns());
    PersistenceLayer &layer = PersistenceLayer::shared();
    qint64 stored = 0;
    {
        StoreTransaction tx(layer);
        bool written = deleteOrCreate<WeatherEntity>(_WeatherEntity::TableName(),
                                                     QStringLiteral("delete from weather_entity ") + where);
        for (const QJsonValue &v : elements) {
            const QJsonObject e = v.toObject();
            // The forecast day is a "yyyyMMdd" text; a missing, null or short one names no day.
            const QJsonValue dayValue = e.value(QLatin1StringView("foreday"));
            const QString foreday = ImportText::text(dayValue);
            if (!(dayValue.isString() || dayValue.isDouble()) || foreday.size() < 6)
                continue;
            written = ImportWriter::exec(insert, serviceValues<WeatherEntity>(e, day)) && written;
        }
        stored = layer.count<WeatherEntity>(where);
        if (!tx.finish(written))
            stored = 0;
    }
    const bool success = stored > 0;
    appendMessageString(QStringLiteral("天气"), int(elements.size()), success);
    return success;
}

bool DataManager::SaveMeteo(const QString &reply)
{
    const QJsonArray elements = elementsOf(reply);
    if (elements.isEmpty()) {
        appendMessageString(QStringLiteral("天气"), 0, true);
        return true;
    }
    const QString day = GetDateStringByFlightType();
    const QString where = ImportWriter::where(QStringLiteral(" where create_date=?"), {day});
    static const QString insert = ImportWriter::insertText(_MeteoEntity::TableName(), _MeteoEntity::Columns());
    PersistenceLayer &layer = PersistenceLayer::shared();
    qint64 stored = 0;
    {
        StoreTransaction tx(layer);
        bool written =
            deleteOrCreate<MeteoEntity>(_MeteoEntity::TableName(), QStringLiteral("delete from meteo_entity ") + where);
        for (const QJsonValue &v : elements) {
            const QJsonObject e = v.toObject();
            written = ImportWriter::exec(insert, serviceValues<MeteoEntity>(e, day)) && written;
        }
        stored = layer.count<MeteoEntity>(where);
        if (!tx.finish(written))
            stored = 0;
    }
    const bool success = stored > 0;
    appendMessageString(QStringLiteral("天气"), int(elements.size()), success);
    return success;
}

bool DataManager::SaveFlightRecord(const QString &content, const QString &flightNo)
{
    PersistenceLayer &layer = PersistenceLayer::shared();
    QMutexLocker lock(&layer.mutex());
    const qint64 before = layer.count<FlightRecordEntity>();
    FlightRecordEntity row;
    row.content = content;
    row.createDateTime = Clock::currentDateTime();
    row.createDate = GetDateStringByFlightType();
    row.flightNo = flightNo;
    return layer.save(row) && layer.count<FlightRecordEntity>() == before + 1;
}

bool DataManager::SaveAirport(const QString &reply)
{
    // An unusable reply keeps the stored airports.
    const GadgetFill::Replaced replaced =
        GadgetFill::replaceAll<AirportEntity>(reply, _AirportEntity::TableName(), GetDateStringByFlightType());
    appendMessageString(QStringLiteral("机场资料"), replaced.elements, replaced.stored);
    return replaced.stored;
}
