// Flight-leg queries of the store facade.
#include "sync/DataManager.h"

#include "store/records/FlightEntity.h"
#include "sync/query/QueryText.h"

using QueryText::fill;

namespace
{

// The flight rows' segment condition: the first segment only (the legs), or every segment below 10.
QString segmentTerm(bool isAll)
{
    // segid is stored as text and cast to an integer before comparing.
    return isAll ? QStringLiteral("cast(segid as int)<10") : QStringLiteral("cast(segid as int)=1");
}

// Gives nullopt for an empty query result, otherwise the first row in query order.
std::optional<_FlightEntity> first(const QList<_FlightEntity> &rows)
{
    if (rows.isEmpty())
        return std::nullopt;
    return rows.first();
}

} // namespace

QList<_FlightEntity> DataManager::GetFlight(const QString &flightNo, int flightType)
{
    // The flight_id may match the number without its first two characters ("AB123" gives "123"),
    // the whole number, or the number written as the qv column followed by flight_id.
    const QString u = flightNo.toUpper();
    return _FlightEntity::Query(
        fill(QStringLiteral("where (flight_id=? or flight_id=? or qv||flight_id=?)  and create_date=? order by legid"),
             {u.mid(2), u, u, GetDateStringByFlightType(flightType)}));
}

QList<_FlightEntity> DataManager::GetFlight1(const QString &flightNo, int flightType, bool isAll)
{
    const QString u = flightNo.toUpper();
    return _FlightEntity::Query(fill(QStringLiteral("where (query_flt_nbr=? or qv||query_flt_nbr=?) and ") +
                                         segmentTerm(isAll) + QStringLiteral(" and create_date=? order by legid"),
                                     {u, u, GetDateStringByFlightType(flightType)}));
}

// Same as GetFlight1, but flight_id must also match the number on its own or after qv.
QList<_FlightEntity> DataManager::GetFlight1_queryOnly(const QString &flightNo, int flightType, bool isAll)
{
    const QString u = flightNo.toUpper();
    return _FlightEntity::Query(fill(
        QStringLiteral("where (query_flt_nbr=? or qv||query_flt_nbr=?) and (flight_id=? or qv||flight_id=?) and ") +
            segmentTerm(isAll) + QStringLiteral(" and create_date=? order by legid"),
        {u, u, u, u, GetDateStringByFlightType(flightType)}));
}

// Only legs whose legid starts with 'm' and only the first segment, sorted by the numeric value of
// flight_id.
QList<_FlightEntity> DataManager::GetFlightM1(const QString &text, int flightType)
{
    // "Contains" as typed: a "_" or "%" in the text is a character to find, not a wildcard.
    return _FlightEntity::Query(
        fill(QStringLiteral("where flight_id like ?") + QueryText::kLikeEscape +
                 QStringLiteral(" and create_date=? and legid like 'm%' and "
                                "cast(segid as int)=1 order by cast(flight_id as int)"),
             {QueryText::containsLiterally(text.toUpper()), GetDateStringByFlightType(flightType)}));
}

QList<_FlightEntity> DataManager::GetFlight1ByType(int flightType)
{
    // The complement of GetFlightM1 for one day: first segments whose legid does not start with
    // 'm', listed for every flight.
    return _FlightEntity::Query(fill(QStringLiteral("where create_date=? and legid not like 'm%' and "
                                                    "cast(segid as int)=1 order by cast(flight_id as int)"),
                                     {GetDateStringByFlightType(flightType)}));
}

QList<_FlightEntity> DataManager::GetFlightByType(int flightType)
{
    const QString day = GetDateStringByFlightType(flightType);
    // Keeps one row per flight_id, the one with the lowest pk on that day. The day is passed twice
    // because the outer query and the subquery each have a placeholder.
    return _FlightEntity::Query(fill(QStringLiteral("where create_date=? and pk in (select min(pk) from flight_entity "
                                                    "where create_date=? group by flight_id) order by legid"),
                                     {day, day}));
}

std::optional<_FlightEntity> DataManager::GetLastFlight(const QString &flightNo)
{
    // Only the newest row in the whole table is looked at. If it does not match flightNo, the
    // result is nullopt even when older rows match. flightNo is not uppercased here.
    return first(_FlightEntity::Query(
        fill(QStringLiteral("where pk=(select max(pk) from flight_entity)  and (flight_id = ? or query_flt_nbr = ?)"),
             {flightNo, flightNo})));
}
