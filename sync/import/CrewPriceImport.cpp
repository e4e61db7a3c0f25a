// Seat-upgrade prices and the crew of each domestic leg, stored after the flight itself.
#include "sync/DataManager.h"

#include "sync/import/GadgetFill.h"
#include "sync/import/ImportText.h"
#include "sync/import/ImportWriter.h"
#include "platform/Logging.h"
#include "store/core/PersistenceLayer.h"
#include "store/records/CrewEntity.h"
#include "store/records/SeatUpGradePrice.h"

#include <QJsonDocument>

namespace {

// Fields the object lacks fall back to a null QString.
QString member(const QJsonObject &obj, const char *key)
{
    return ImportText::text(obj, QLatin1StringView(key), QString());
}

} // namespace

// One request object per leg of each flight in the array, e.g. flights with 2 and 1 legs give 3
// objects; a flight without "Legs", a leg that is not an object, or unreadable input add none.
QString DataManager::GetAirlinesByFlightData(const QString &flightJson)
{
    QJsonArray request;
    const auto root = ImportText::parseReply(flightJson);
    if (root && root->isArray()) {
        for (const QJsonValue &fv : root->toArray()) {
            const QJsonArray legs = fv.toObject().value(QLatin1StringView("Legs")).toArray();
            for (const QJsonValue &lv : legs) {
                if (!lv.isObject())
                    continue;
                const QJsonObject leg = lv.toObject();
                // A leg without its airports asks with empty codes.
                request.append(QJsonObject{
                    {QStringLiteral("arrApt"), ImportText::text(leg, QLatin1StringView("ArrApt"))},
                    {QStringLiteral("depApt"), ImportText::text(leg, QLatin1StringView("DepApt"))},
                    {QStringLiteral("tailNo"), QStringLiteral("")},
                    {QStringLiteral("extendValue"), QStringLiteral("")},
                });
            }
        }
    }
    return QString::fromUtf8(QJsonDocument(request).toJson(QJsonDocument::Compact));
}

// A null reply (transport failure) returns false, touches nothing and raises no warning.
bool DataManager::SaveSeatUpGradePrice(const QString &reply, const QString &fltNbr, const QString &fltDate)
{
    if (reply.isNull())
        return false;
    const auto root = ImportText::parseReply(reply);
    const QJsonObject obj = root ? root->toObject() : QJsonObject();
    // Only resCode "10000" counts as prices; an unreadable reply becomes an empty object here, so
    // it counts as none.
    const bool hasPrices = ImportText::text(obj.value(QLatin1StringView("resCode"))) == QLatin1String("10000");
    const QString day = GetDateStringByFlightType();
    PersistenceLayer &layer = PersistenceLayer::shared();

    // Only an answer of the service replaces the flight's prices; an unreadable one keeps them, and so
    // does one whose prices cannot all be written (a full disk).
    if (root && root->isObject()) {
        StoreTransaction tx(layer);
        bool written = true;
        if (layer.tableExists(_SeatUpGradePrice::TableName()))
            written = ImportWriter::exec(
                QStringLiteral("delete from seat_up_grade_price where create_date=? and flight_id=? "), {day, fltNbr});
        else
            layer.count<SeatUpGradePrice>();
        // An object reply without resCode "10000" still deletes the day's prices for the flight
        // and writes none.
        if (hasPrices) {
            for (const QJsonValue &legValue : obj.value(QLatin1StringView("flightSegICabinArray")).toArray()) {
                const QJsonObject leg = legValue.toObject();
                for (const QJsonValue &cabinValue : leg.value(QLatin1StringView("cabinInfos")).toArray()) {
                    const QJsonObject cabin = cabinValue.toObject();
                    for (const QJsonValue &priceValue : cabin.value(QLatin1StringView("priceInfos")).toArray()) {
                        const QJsonObject price = priceValue.toObject();
                        SeatUpGradePrice row;
                        // Each field is read from the leg, cabin or price object according to its
                        // source; Context fields stay null and are set below.
                        GadgetFill::fillSourced(row, [&](SeatUpGradePrice::Source source, const char *key) {
                            switch (source) {
                            case SeatUpGradePrice::Leg:
                                return member(leg, key);
                            case SeatUpGradePrice::CabinPair:
                                return member(cabin, key);
                            case SeatUpGradePrice::Price:
                                return member(price, key);
                            case SeatUpGradePrice::Context:
                                break;
                            }
                            return QString();
                        });
                        row.flightId = fltNbr;
                        row.createDate = day;
                        row.fltDate = fltDate;
                        written = layer.save(row) && written;
                    }
                }
            }
        }
        // A failed commit returns false without the missing-price warning.
        if (!tx.finish(written)) {
            qCWarning(lcSync) << "upgrade prices not written; stored prices kept";
            return false;
        }
    } else {
        qCInfo(lcSync) << "upgrade price reply unreadable; stored prices kept";
    }
    // Every reply that reaches this point without resCode "10000" (including an unreadable one)
    // raises the warning and returns false.
    if (hasPrices)
        return true;
    addWarning({QStringLiteral("提示"), QStringLiteral("升舱价格不存在！\n请反馈给营销委维护信息"), QStringLiteral("确定")});
    return false;
}

bool DataManager::SaveCrewGroup(const QString &reply, const QString &fltNbr, const QString &fltDate,
                                const QString &departAirport, const QString &arrivalAirport)
{
    if (reply.isNull())
        return false;
    const auto root = ImportText::parseReply(reply);
    // Only a null reply fails; "[]" or one that is not a JSON array returns true with nothing
    // changed.
    if (reply == QLatin1String("[]") || !root || !root->isArray()) {
        // No data or an unreadable answer keeps the leg's stored crew.
        qCInfo(lcSync) << "crew reply unreadable; stored crew kept";
        return true;
    }
    const QString day = GetDateStringByFlightType();
    PersistenceLayer &layer = PersistenceLayer::shared();
    // The leg's crew is replaced as a whole: a row that cannot be written rolls the delete back with it.
    StoreTransaction tx(layer);
    bool written = true;
    // The delete is limited to this day, flight and pair of airports, so the crews of the flight's
    // other legs stay.
    if (layer.tableExists(_CrewEntity::TableName()))
        written = ImportWriter::exec(QStringLiteral("delete from crew_entity where create_date=? and flight_id=? and "
                                                    "dep_airport = ? and arr_airport = ?"),
                                     {day, fltNbr, departAirport, arrivalAirport});
    else
        layer.count<CrewEntity>();
    for (const QJsonValue &v : root->toArray()) {
        const QJsonObject m = v.toObject();
        CrewEntity row;
        row.flightId = fltNbr;
        row.fltDate = fltDate;
        row.depAirport = departAirport;
        row.arrAirport = arrivalAirport;
        GadgetFill::fill(row, m, [](const QJsonObject &obj, const char *key) { return member(obj, key); });
        row.createDate = day;
        written = layer.save(row) && written;
    }
    // A failed commit restores the deleted crew and returns false.
    if (!tx.finish(written)) {
        qCWarning(lcSync) << "crew not written; stored crew kept";
        return false;
    }
    return true;
}
