// Flight import: the passenger system's flight reply becomes the rows of flight_entity (one per segment
// of each leg, plus the transfer and totals rows); the operations system's reply then adds delays,
// actual times and gates.
#include "sync/DataManager.h"

#include "sync/import/GadgetFill.h"
#include "sync/import/ImportText.h"
#include "sync/import/ImportWriter.h"
#include "platform/Logging.h"
#include "platform/PlistIO.h"
#include "store/core/NamingRule.h"
#include "store/core/PersistenceLayer.h"
#include "store/records/FlightEntity.h"

#include <QMutexLocker>

using ImportText::text;

namespace {

const QLatin1StringView kLegKey("Legs");
const QLatin1StringView kSegmentsKey("Segments");

// A list as its elements joined with "/"; a missing key gives "", any other value its text.
QString listText(const QJsonObject &obj, QLatin1StringView key)
{
    const QJsonValue v = obj.value(key);
    if (v.isArray())
        return ImportText::joined(v);
    return text(v);
}

// The operations system's texts lose their apostrophes (a blank takes each one's place).
QString operationsText(const QJsonObject &entry, const char *key)
{
    return ImportText::apostropheReplaced(text(entry, QLatin1StringView(key)));
}

// The update of a leg's rows by an operations-system entry: the fields it fills, in the field list's order.
QString operationsUpdate()
{
    QStringList assignments;
    for (const auto &field : FlightEntity::ServiceSources) {
        if (field.source == FlightEntity::Operations)
            assignments << NamingRule::apply(QString::fromLatin1(field.name)) + QStringLiteral("=?");
    }
    return QStringLiteral("update flight_entity set %1 where create_date=? and (flight_id=? or (qv||flight_id)=?) "
                          "and depart_code=? and arrival_code=?;")
        .arg(assignments.join(u','));
}

// The flight's rows of one day, whether the number was asked for with or without its carrier.
const QString kFlightCondition = QStringLiteral("where create_date=? and (flight_id=? or (qv||flight_id)=?)");

} // namespace

QString DataManager::flightCondition(const QString &flightId) const
{
    return ImportWriter::where(kFlightCondition, {GetDateStringByFlightType(), flightId, flightId.toUpper()});
}

bool DataManager::saveFlightRow(const QString &query, const QString &fltNbr, const QJsonObject &seg,
                                const QJsonObject &leg, const QString &legId, int segSeq, bool withSegment)
{
    // A row without a segment has empty segment figures and the leg's own airports, cities and type.
    const QJsonObject segment = withSegment ? seg : QJsonObject();
    FlightEntity row;
    GadgetFill::fillSourced(row, [&](FlightEntity::Source source, const char *key) {
        const QLatin1StringView k(key);
        switch (source) {
        case FlightEntity::Leg:
            return text(leg, k);
        case FlightEntity::LegList:
            return listText(leg, k);
        case FlightEntity::Segment:
            return text(segment, k);
        case FlightEntity::SegmentList:
            return listText(segment, k);
        case FlightEntity::SegmentOrLeg:
            return text(withSegment ? segment : leg, k);
        case FlightEntity::Operations: // the operations system's update fills these later
        case FlightEntity::Context:
            break;
        }
        return QString();
    });
    row.legid = legId;
    row.segid = QString::number(segSeq);
    row.createDate = GetDateStringByFlightType();
    // Storable as every text of the reply (the flight selection screen passes its own reading of it).
    const QString number = PlistIO::fittedToXml(fltNbr);
    row.flightId = number.isEmpty() ? QStringLiteral("") : number.mid(2);
    row.qv = number.isEmpty() ? QStringLiteral("") : number.left(2);
    row.queryFltNbr = query;
    // The segment's "p" object: its "U" (an object without "U" leaves meta NULL); no object, "N/A".
    const QJsonValue p = segment.value(QLatin1StringView("p"));
    if (p.isObject()) {
        const QJsonObject po = p.toObject();
        if (po.contains(QLatin1StringView("U")))
            row.meta = text(po.value(QLatin1StringView("U")));
    } else {
        row.meta = QStringLiteral("N/A");
    }
    return PersistenceLayer::shared().save(row);
}

bool DataManager::SaveSegLeg(const QString &query, const QString &fltNbr, const QVariantMap &seg,
                             const QVariantMap &leg, const QString &legId, int segSeq)
{
    return saveFlightRow(query, fltNbr, QJsonObject::fromVariantMap(seg), QJsonObject::fromVariantMap(leg), legId,
                         segSeq, true);
}

bool DataManager::SaveZZLeg(const QString &query, const QString &fltNbr, const QVariantMap &leg, const QString &legId)
{
    return saveFlightRow(query, fltNbr, QJsonObject(), QJsonObject::fromVariantMap(leg), legId, 1, false);
}

bool DataManager::SaveFlight1(const QString &reply, const QString &flightId)
{
    // A failed, "ERR..." or unreadable reply keeps the flight's stored rows: parse before deleting.
    const auto flights = ImportText::parseArrayReply(reply);
    if (!flights) {
        qCInfo(lcSync) << "flight reply unusable; stored flight rows kept";
        return true;
    }
    PersistenceLayer &layer = PersistenceLayer::shared();
    // The day's rows of the flight are replaced as a whole: a row that cannot be written (a full disk)
    // rolls the delete back with it.
    StoreTransaction tx(layer);
    bool written = true;
    if (layer.tableExists(_FlightEntity::TableName()))
        written = layer.executeSql(QStringLiteral("delete from flight_entity ") + flightCondition(flightId));
    else
        layer.count<FlightEntity>(); // creates the empty table

    for (const QJsonValue &fv : *flights) {
        const QJsonObject flight = fv.toObject();
        if (!flight.contains(QLatin1StringView("FltNbr")))
            continue;
        const QString fltNbr = text(flight, QLatin1StringView("FltNbr"));
        const QJsonValue legsValue = flight.value(kLegKey);
        if (!legsValue.isArray())
            continue;
        const QJsonArray legs = legsValue.toArray();
        for (qsizetype l = 0; l < legs.size(); ++l) {
            if (!legs.at(l).isObject()) {
                qCDebug(lcSync) << "Check your Error format?";
                continue;
            }
            const QJsonObject leg = legs.at(l).toObject();
            const QJsonValue segsValue = leg.value(kSegmentsKey);
            const QJsonArray segs = segsValue.toArray();
            if (segsValue.isArray() && !segs.isEmpty()) {
                for (qsizetype s = 0; s < segs.size(); ++s) {
                    written = saveFlightRow(flightId, fltNbr, segs.at(s).toObject(), leg,
                                            QStringLiteral("%1/%2").arg(l).arg(s), int(s + 1), true) &&
                              written;
                }
                if (leg.contains(QLatin1StringView("Transfer")))
                    written = saveFlightRow(flightId, fltNbr, leg.value(QLatin1StringView("Transfer")).toObject(), leg,
                                            QStringLiteral("%1/888").arg(l), 888, true) &&
                              written;
                if (leg.contains(QLatin1StringView("Total")))
                    written = saveFlightRow(flightId, fltNbr, leg.value(QLatin1StringView("Total")).toObject(), leg,
                                            QStringLiteral("%1/999").arg(l), 999, true) &&
                              written;
            } else {
                written =
                    saveFlightRow(flightId, fltNbr, QJsonObject(), leg, QStringLiteral("%1/0").arg(l), 1, false) &&
                    written;
            }
        }
    }
    if (!tx.finish(written)) {
        qCWarning(lcSync) << "flight rows not written; stored flight rows kept";
        return false;
    }
    return true;
}

bool DataManager::EmptyMFlights()
{
    PersistenceLayer &layer = PersistenceLayer::shared();
    QMutexLocker lock(&layer.mutex());
    if (layer.tableExists(_FlightEntity::TableName()))
        return layer.executeSql(QStringLiteral("delete from flight_entity where substr(legid,1,1)='m'"));
    return true;
}

bool DataManager::SaveFlightAoc(const QString &reply, const QString &flightId)
{
    const auto root = ImportText::parseReply(reply);
    if (!root || !root->isObject())
        return false;
    const QJsonObject obj = root->toObject();
    if (text(obj.value(QLatin1StringView("messageStatus"))) != QLatin1String("1"))
        return false;
    const QJsonArray list = obj.value(QLatin1StringView("dataList")).toArray();
    const QString day = GetDateStringByFlightType();
    static const QString update = operationsUpdate();
    // The updates land together or not at all.
    StoreTransaction tx;
    bool written = true;
    for (const QJsonValue &ev : list) {
        const QJsonObject entry = ev.toObject();
        QStringList values;
        for (const auto &field : FlightEntity::ServiceSources) {
            if (field.source == FlightEntity::Operations)
                values << operationsText(entry, field.serviceKey);
        }
        values << day << flightId << flightId.toUpper() << operationsText(entry, "deptAirport")
               << operationsText(entry, "arrAirport");
        written = ImportWriter::exec(update, values) && written;
    }
    if (!tx.finish(written)) {
        qCWarning(lcSync) << "operations-system update not written; flight rows kept as they were";
        return false;
    }
    return true;
}
