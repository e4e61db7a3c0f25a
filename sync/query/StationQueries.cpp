// Station, catalogue and supply queries of the store facade, and the seat view, upgrade prices and crew.
#include "sync/DataManager.h"

#include "sync/query/QueryText.h"
#include "store/records/AirSupplyItemEntity.h"
#include "store/records/AirportEntity.h"
#include "store/records/CrewEntity.h"
#include "store/records/FlightEntity.h"
#include "store/records/FlightRecordEntity.h"
#include "store/records/MealEntity.h"
#include "store/records/MeteoEntity.h"
#include "store/records/ProductEntity.h"
#include "store/records/SeatUpGradePrice.h"
#include "store/records/SeatViewEntity.h"
#include "store/records/StationContactEntity.h"
#include "store/records/SupplyInvEntity.h"
#include "store/records/WeatherEntity.h"

using QueryText::contains;
using QueryText::fill;

namespace
{

// Returns no value when no row came back; otherwise only the first row is kept.
template <class T> std::optional<T> first(const QList<T> &rows)
{
    if (rows.isEmpty())
        return std::nullopt;
    return rows.first();
}

// Turns an empty list into no value, so callers can tell nothing stored from rows found.
template <class T> std::optional<QList<T>> nonEmpty(const QList<T> &rows)
{
    if (rows.isEmpty())
        return std::nullopt;
    return rows;
}

// The sheets that have an id and at least one item, each with its items.
SupplyItemsBySheet itemsOf(const QList<_SupplyInvEntity> &sheets)
{
    SupplyItemsBySheet out;
    for (const _SupplyInvEntity &sheet : sheets) {
        if (sheet.dbid.isEmpty())
            continue;
        // Runs one item query per sheet. Sheets without items are left out, so the map can be
        // empty even when sheets exist. Of two sheets sharing a dbid, the later one's items stay.
        const QList<_AirSupplyItemEntity> items =
            _AirSupplyItemEntity::Query(fill(QStringLiteral("where inv_id = ?"), {sheet.dbid}));
        if (!items.isEmpty())
            out.insert(sheet.dbid, items);
    }
    return out;
}

} // namespace

std::optional<_SeatViewEntity> DataManager::GetSeatView(const QString &flightNo, int flightType)
{
    // The view is stored under the number as passed or with "QV" before it; for example "1234"
    // also matches "QV1234". Only the first matching row is returned.
    return first(
        _SeatViewEntity::Query(fill(QStringLiteral("where create_date=? and (flight_id=? or flight_id='QV'||?)"),
                                    {GetDateStringByFlightType(flightType), flightNo, flightNo})));
}

QList<_SeatUpGradePrice> DataManager::GetSeatUpPriceByFlight(const QString &flightNo, const QString &flightdate,
                                                             const QString &departAirport,
                                                             const QString &arrivalAirport, const QString &orginalSeat,
                                                             const QString &destationSeat)
{
    QString clause = QStringLiteral(
        "where flight_id = ? and flt_date = ?  and dep_airport = ? and arr_airport = ? and org_cabin = ? ");
    QStringList values{flightNo, flightdate, departAirport, arrivalAirport, orginalSeat};
    // Only a null destination leaves the cabin out. An empty but non-null string still adds the
    // des_cabin term, with an empty value.
    if (!destationSeat.isNull()) {
        clause += QStringLiteral("and des_cabin = ? ");
        values << destationSeat;
    }
    return _SeatUpGradePrice::Query(fill(clause, values));
}

QList<_CrewEntity> DataManager::GetCrewGroupByFlight(const QString &flightNo, const QString &flightdate,
                                                     const QString &departAirport, const QString &arrivalAirport)
{
    // All four values must match exactly; unlike the passenger and seat view lookups, there is no
    // carrier-prefixed alternative here.
    return _CrewEntity::Query(
        fill(QStringLiteral("where flight_id = ? and flt_date = ?  and dep_airport = ? and arr_airport = ? "),
             {flightNo, flightdate, departAirport, arrivalAirport}));
}

std::optional<QList<_MeteoEntity>> DataManager::GetMeteo(const QString &flightNo, int flightType)
{
    const QString day = GetDateStringByFlightType(flightType);
    // Legs are found by query_flt_nbr. With no leg the result holds no value, while legs without
    // reports give an empty list.
    const QList<_FlightEntity> legs =
        _FlightEntity::Query(fill(QStringLiteral("where query_flt_nbr=? and create_date=?"), {flightNo, day}));
    if (legs.isEmpty())
        return std::nullopt;
    QList<_MeteoEntity> out;
    for (const _FlightEntity &leg : legs) {
        // One report query per leg, limited to the day and the leg's two airports.
        const QList<_MeteoEntity> reports = _MeteoEntity::Query(
            fill(QStringLiteral("where create_date=? and cde_3 in (?,?)"), {day, leg.departCode, leg.arrivalCode}));
        // The departure airport's reports first.
        for (const _MeteoEntity &r : reports) {
            if (r.cde3 == leg.departCode)
                out.append(r);
        }
        // Example: legs A→B and B→C give A's reports, then B's, then B's again, then C's, because
        // each leg adds its own pair.
        for (const _MeteoEntity &r : reports) {
            if (r.cde3 != leg.departCode)
                out.append(r);
        }
    }
    return out;
}

std::optional<QList<_WeatherEntity>> DataManager::GetWeather(const QString &flightNo, int flightType)
{
    const QString day = GetDateStringByFlightType(flightType);
    // Forecasts are read first, for every city that a matching leg departs from or arrives at.
    // Here legs match on qv||flight_id, not on query_flt_nbr as in GetMeteo.
    const QList<_WeatherEntity> forecasts = _WeatherEntity::Query(
        fill(QStringLiteral("where weather_date=? and city in (select depart_place from flight_entity where "
                            "(qv||flight_id)=? and create_date=?  union select arrival_place from flight_entity "
                            "where (qv||flight_id)=? and create_date=?)"),
             {day, flightNo, day, flightNo, day}));
    const QList<_FlightEntity> legs =
        _FlightEntity::Query(fill(QStringLiteral("where (qv||flight_id)=? and create_date=?"), {flightNo, day}));
    // With no leg, the forecasts already read are dropped and no value is returned.
    if (legs.isEmpty())
        return std::nullopt;
    QList<_WeatherEntity> out;
    auto appendCity = [&](const QString &city) {
        for (const _WeatherEntity &w : forecasts) {
            if (w.city == city)
                out.append(w);
        }
    };
    // Order is the first leg's departure city, then each leg's arrival city: A→B and B→C give A,
    // B, C. A city that is only a later leg's departure and no arrival is not listed.
    appendCity(legs.first().departPlace);
    for (const _FlightEntity &leg : legs)
        appendCity(leg.arrivalPlace);
    return out;
}

QList<_WeatherEntity> DataManager::GetWeatherByPlacename(const QString &placeName, int flightType)
{
    // The pattern is put on weather_code and city joined together, so the text may match in either
    // one or across the join. "%" and "_" act as wildcards, because contains does not escape them.
    return _WeatherEntity::Query(fill(QStringLiteral("where weather_code||city like ? and weather_date=?"),
                                      {contains(placeName), GetDateStringByFlightType(flightType)}));
}

QList<_ProductEntity> DataManager::GetProductByTitle(const QString &title)
{
    return _ProductEntity::Query(fill(QStringLiteral("where title like ?"), {contains(title)}));
}

QList<_StationContactEntity> DataManager::GetStationContactByName(const QString &name)
{
    // Region and linkman are searched as one joined text, with the same wildcard behaviour.
    return _StationContactEntity::Query(fill(QStringLiteral("where region||linkman like ?"), {contains(name)}));
}

std::optional<QList<_SupplyInvEntity>> DataManager::GetSupplyList(const QString &flightNo, int flightType)
{
    // Returns no value when the flight has no sheet that day; the segment overload adds one term
    // to the same query.
    return nonEmpty(_SupplyInvEntity::Query(fill(QStringLiteral("where flight_nbr = ? and create_date=?"),
                                                 {flightNo, GetDateStringByFlightType(flightType)})));
}

std::optional<QList<_SupplyInvEntity>> DataManager::GetSupplyList(const QString &flightNo, int flightType,
                                                                  const QString &segment)
{
    return nonEmpty(_SupplyInvEntity::Query(fill(QStringLiteral("where flight_nbr = ? and create_date=? and segment=?"),
                                                 {flightNo, GetDateStringByFlightType(flightType), segment})));
}

std::optional<_SupplyInvEntity> DataManager::GetSupplyList(const QString &proCode)
{
    // Looks up the sheet by pro_code and keeps only the first match.
    return first(_SupplyInvEntity::Query(fill(QStringLiteral("where pro_code = ?"), {proCode})));
}

std::optional<SupplyItemsBySheet> DataManager::GetAirSupply(const QString &proCode)
{
    // Returns no value only when no sheet has the code; a sheet without items gives an empty map.
    const std::optional<_SupplyInvEntity> sheet = GetSupplyList(proCode);
    if (!sheet)
        return std::nullopt;
    return itemsOf({*sheet});
}

std::optional<SupplyItemsBySheet> DataManager::GetAirSupply(const QString &flightNo, int flightType,
                                                            const QString &segment)
{
    // Every sheet of the segment is taken, and each one's items go in under its dbid.
    const std::optional<QList<_SupplyInvEntity>> sheets = GetSupplyList(flightNo, flightType, segment);
    if (!sheets)
        return std::nullopt;
    return itemsOf(*sheets);
}

std::optional<_MealEntity> DataManager::GetMeal(const QString &, int)
{
    // Both parameters are ignored: the first row of the whole meal table comes back, whatever the
    // flight.
    return first(_MealEntity::Query(QStringLiteral("where 1=1")));
}

QList<_FlightRecordEntity> DataManager::GetFlightRecord(const QString &content)
{
    // When the table is absent from the store, the search yields an empty list instead of running
    // a query on it.
    if (!QueryText::tableExists(_FlightRecordEntity::TableName()))
        return {};
    return _FlightRecordEntity::Query(fill(QStringLiteral("where content like ?"), {contains(content)}));
}

std::optional<_AirportEntity> DataManager::GetAirportByCity(const QString &city)
{
    if (!QueryText::tableExists(_AirportEntity::TableName()))
        return std::nullopt;
    // Matches a city_name or code_3 containing the text, and keeps whichever matching row the
    // query returns first.
    return first(_AirportEntity::Query(
        fill(QStringLiteral("where city_name like ? or code_3 like ? "), {contains(city), contains(city)})));
}
