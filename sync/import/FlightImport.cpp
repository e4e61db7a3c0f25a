// Flight import: the passenger system's flight reply becomes the rows of flight_entity (one per segment
// of each leg, plus the transfer and totals rows); the operations system's reply then adds delays,
// actual times and gates.
#include "sync/DataManager.h"

#include "sync/import/ImportText.h"
#include "sync/import/ImportWriter.h"
#include "platform/Logging.h"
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
    FlightEntity row;
    row.legid = legId;
    row.segid = QString::number(segSeq);
    row.createDate = GetDateStringByFlightType();
    row.flightId = fltNbr.isEmpty() ? QStringLiteral("") : fltNbr.mid(2);
    row.qv = fltNbr.isEmpty() ? QStringLiteral("") : fltNbr.left(2);

    row.tailNumber = text(leg, QLatin1StringView("Tail"));
    row.model = text(leg, QLatin1StringView("EQT"));
    row.legfrom = text(leg, QLatin1StringView("DepApt"));
    row.legto = text(leg, QLatin1StringView("ArrApt"));
    row.queryFltNbr = query;
    row.planStartTime = text(leg, QLatin1StringView("STD"));
    row.planEndTime = text(leg, QLatin1StringView("STA"));
    row.expectStartTime = text(leg, QLatin1StringView("ETD"));
    row.expectEndTime = text(leg, QLatin1StringView("ETA"));
    row.av = listText(leg, QLatin1StringView("AV"));
    row.cnf = listText(leg, QLatin1StringView("CNF"));
    row.cap = listText(leg, QLatin1StringView("CAP"));
    row.cabins = listText(leg, QLatin1StringView("Cabins"));
    row.stand = text(leg, QLatin1StringView("Stand"));
    row.bdt = text(leg, QLatin1StringView("BDT"));
    row.cct = text(leg, QLatin1StringView("CCT"));
    row.cit = text(leg, QLatin1StringView("CIT"));
    row.ckis = text(leg, QLatin1StringView("CKIS"));
    row.etd = text(leg, QLatin1StringView("ETD"));
    row.sta = text(leg, QLatin1StringView("STA"));
    row.std = text(leg, QLatin1StringView("STD"));
    row.ts = text(leg, QLatin1StringView("TS"));
    row.arc = text(leg, QLatin1StringView("ARC"));

    if (withSegment) {
        row.bwt = text(seg, QLatin1StringView("BWT"));
        row.res = listText(seg, QLatin1StringView("RES"));
        row.cki = listText(seg, QLatin1StringView("CKI"));
        row.sa = listText(seg, QLatin1StringView("SA"));
        row.sb = listText(seg, QLatin1StringView("SB"));
        row.zcr = listText(seg, QLatin1StringView("ZCR"));
        row.xcr = listText(seg, QLatin1StringView("XCR"));
        row.bag = text(seg, QLatin1StringView("Bag"));
        row.chd = text(seg, QLatin1StringView("CHD"));
        row.inf = text(seg, QLatin1StringView("INF"));
        row.wch = text(seg, QLatin1StringView("WCR"));
        row.um = text(seg, QLatin1StringView("UM"));
        row.stcr = text(seg, QLatin1StringView("STCR"));
        row.ubag = text(seg, QLatin1StringView("UBAG"));
        row.sbag = text(seg, QLatin1StringView("SBAG"));
        row.ubwt = text(seg, QLatin1StringView("UBWT"));
        row.departCode = text(seg, QLatin1StringView("DepApt"));
        row.departPlace = text(seg, QLatin1StringView("DepCity"));
        row.arrivalCode = text(seg, QLatin1StringView("ArrApt"));
        row.arrivalPlace = text(seg, QLatin1StringView("ArrCity"));
        row.intOrDom = text(seg, QLatin1StringView("DomInter"));
        const QJsonValue p = seg.value(QLatin1StringView("p"));
        if (p.isObject()) {
            const QJsonObject po = p.toObject();
            // An object without "U" leaves meta NULL.
            if (po.contains(QLatin1StringView("U")))
                row.meta = text(po.value(QLatin1StringView("U")));
        } else {
            row.meta = QStringLiteral("N/A");
        }
    } else {
        const QString empty = QStringLiteral("");
        row.bwt = row.res = row.cki = row.sa = row.sb = row.zcr = row.xcr = empty;
        row.bag = row.chd = row.inf = row.wch = row.um = row.stcr = empty;
        row.ubag = row.sbag = row.ubwt = empty;
        row.departCode = text(leg, QLatin1StringView("DepApt"));
        row.departPlace = text(leg, QLatin1StringView("DepCity"));
        row.arrivalCode = text(leg, QLatin1StringView("ArrApt"));
        row.arrivalPlace = text(leg, QLatin1StringView("ArrCity"));
        row.intOrDom = text(leg, QLatin1StringView("DomInter"));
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
    static const QString update = QStringLiteral(
        "update flight_entity set delay_reason=?,rta=?,rtd=?,eta=?,dept_gate=?,arr_gate=? "
        "where create_date=? and (flight_id=? or (qv||flight_id)=?) and depart_code=? and arrival_code=?;");
    // The operations system's texts lose their apostrophes (a blank takes each one's place).
    auto value = [](const QJsonObject &entry, const char *key) {
        return ImportText::apostropheReplaced(text(entry, QLatin1StringView(key)));
    };
    // The updates land together or not at all.
    StoreTransaction tx;
    bool written = true;
    for (const QJsonValue &ev : list) {
        const QJsonObject entry = ev.toObject();
        written =
            ImportWriter::exec(update, {value(entry, "pDesc"), value(entry, "realArrTime"),
                                        value(entry, "realDeptTime"), value(entry, "estArrTime"),
                                        value(entry, "deptGate"), value(entry, "arrGate"), day, flightId,
                                        flightId.toUpper(), value(entry, "deptAirport"), value(entry, "arrAirport")}) &&
            written;
    }
    if (!tx.finish(written)) {
        qCWarning(lcSync) << "operations-system update not written; flight rows kept as they were";
        return false;
    }
    return true;
}
