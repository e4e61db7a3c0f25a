// Passenger queries of the store facade: the eleven list filters, counts, occupied seats and the
// passenger's history.
#include "sync/DataManager.h"

#include "sync/query/QueryText.h"
#include "store/records/PassengerEntity.h"
#include "store/records/PsgBaggage.h"
#include "store/records/PsgComplain.h"
#include "store/records/PsgPreference.h"
#include "store/records/ServiceEvent.h"

using QueryText::fill;

namespace
{

// One list filter: the flight term, the day, the filter's own condition and the name search, joined
// by "and" (the records are read in seat order). An empty search matches everyone, so it adds no term.
QString filterClause(const QString &flightNo, const QString &day, const QString &condition, const QString &name,
                     bool byQueryNumber)
{
    // terms and values are kept in step: the "?" marks are filled by values in the order they were
    // appended, so a new term must push its values right after itself.
    QStringList terms;
    QStringList values;
    // With byQueryNumber the flight number is compared with queryfltnbr instead of flight_id. Both
    // forms take the number three times, and their QK alternative is the same: "AB1234" also
    // matches flight_id "QK1234", because substr from position 3 keeps "1234".
    terms << (byQueryNumber ? QStringLiteral("(queryfltnbr=? or flight_id = 'QK'||substr(?,3,length(?)))")
                            : QString(QueryText::kPassengerFlight));
    values << flightNo << flightNo << flightNo;
    terms << QStringLiteral("create_date=?");
    values << day;
    // The condition is joined as it stands, so a condition holding "or" must come in parentheses
    // to stay under the flight and day terms.
    if (!condition.isEmpty())
        terms << condition;
    // The two forms differ only in order: both put the same "%name%" pattern on name and cnin, so
    // a search matches either column.
    if (!name.isEmpty()) {
        terms << (byQueryNumber ? QStringLiteral("(name like ? or cnin like ?)")
                                : QStringLiteral("(cnin like ? or name like ?)"));
        values << QueryText::contains(name) << QueryText::contains(name);
    }
    // Example: no condition and the search "li" give "where <flight term> and create_date=<day>
    // and (cnin like <%li%> or name like <%li%>)", with each value quoted.
    return fill(QStringLiteral("where ") + terms.join(QStringLiteral(" and ")), values);
}

// Flight, day and passenger id of the history kinds that carry a flight.
QString historyClause(const QString &flightNo, const QString &day, const QString &psgId)
{
    // Takes five values: the flight number three times for kPassengerFlight, then the day, then
    // the passenger id.
    return fill(QStringLiteral("where ") + QueryText::kPassengerFlight +
                    QStringLiteral(" and create_date=? and psg_id=?"),
                {flightNo, flightNo, flightNo, day, psgId});
}

// Each seat gets its own "?", so every seat number goes in quoted. SeatNbr is trimmed before the
// comparison, so spaces stored around a seat number do not hide a match.
QString seatClause(const QString &flightNo, const QString &day, const QStringList &seats)
{
    // An empty seat list asks for no seat and finds none ("in ()" is false in SQLite).
    QStringList values{flightNo, flightNo, flightNo, day};
    QStringList marks;
    for (const QString &seat : seats) {
        marks << QStringLiteral("?");
        values << seat;
    }
    return fill(QStringLiteral("where ") + QueryText::kPassengerFlight +
                    QStringLiteral(" and create_date=? and trim(SeatNbr) in (") + marks.join(u',') +
                    QStringLiteral(")"),
                values);
}

} // namespace

// Defines one list filter taking the flight number, the flight type and the search text; the day
// comes from GetDateStringByFlightType. The condition must be a string literal, because it goes
// through QStringLiteral. These filters match the flight by flight_id.
#define VAKO_PASSENGER_FILTER(Operation, condition)                                                                    \
    QList<_PassengerEntity> DataManager::Operation(const QString &flightNo, int flightType, const QString &name)       \
    {                                                                                                                  \
        return _PassengerEntity::QueryBySeat(                                                                          \
            filterClause(flightNo, GetDateStringByFlightType(flightType), QStringLiteral(condition), name, false));    \
    }

// The only list matched by queryfltnbr and without a condition of its own: every passenger of the
// flight and day that the search allows.
QList<_PassengerEntity> DataManager::GetPassnegerOfAll1(const QString &flightNo, int flightType, const QString &name)
{
    return _PassengerEntity::QueryBySeat(
        filterClause(flightNo, GetDateStringByFlightType(flightType), QString(), name, true));
}

// One condition in parentheses, so that the search applies to both kinds of gold passenger.
VAKO_PASSENGER_FILTER(GetPassnegerOfGold1, "(fftype='G' or substr(ffno,1,1) = 'P')")
VAKO_PASSENGER_FILTER(GetPassnegerOfSilver1, "fftype='S'")
VAKO_PASSENGER_FILTER(GetPassnegerOfTransit1, "length(outbound) > 0")
VAKO_PASSENGER_FILTER(GetPassnegerOfWheelchair, "(length(WCH) > 0 or length(IsSTCR) > 0)")
VAKO_PASSENGER_FILTER(GetPassnegerOfSpecial1, "(length(SPML)>0 or IsMAAS = 'Y')")
VAKO_PASSENGER_FILTER(GetPassnegerOfBaby1, "(ischd='Y' or isinf='Y')")
VAKO_PASSENGER_FILTER(GetPassnegerOfBirthday1, "IsBDay='Y'")
// The flags are stored as the text "1"; IsDCP has no declared type, so a number 1 would never equal it.
VAKO_PASSENGER_FILTER(GetPassnegerOfECIF1, "(has_prefer='1' or has_event='1' or has_complain='1' or isdcp='1')")
VAKO_PASSENGER_FILTER(GetPassnegerOfVIP1, "(isvip!='' or PA!='')")
VAKO_PASSENGER_FILTER(GetPassnegerOfWCabin1, "class='W'")

#undef VAKO_PASSENGER_FILTER

QVariantMap DataManager::GetPassnegerNumber(const QString &flightNo, int flightType)
{
    const QString day = GetDateStringByFlightType(flightType);
    const QString count = QStringLiteral("count(*)");
    QVariantMap counts;
    // Each pair is the result key and the LIKE pattern for FFType. "G", "S" and "C" count one code
    // each. "A" counts every row whose FFType is not null, since "%" matches any text, the empty
    // one included.
    static const QList<QPair<QString, QString>> tiers = {
        {QStringLiteral("G"), QStringLiteral("G")},
        {QStringLiteral("S"), QStringLiteral("S")},
        {QStringLiteral("C"), QStringLiteral("C")},
        {QStringLiteral("A"), QStringLiteral("%")},
    };
    // One count query per tier, four in all.
    for (const auto &tier : tiers) {
        const SqlRows rows = EntityObject::selectRows(_PassengerEntity::TableName(), {count},
                                                      fill(QStringLiteral("where ") + QueryText::kPassengerFlight +
                                                               QStringLiteral(" and create_date=? and FFType like ?"),
                                                           {flightNo, flightNo, flightNo, day, tier.second}));
        // When no row comes back, or the row lacks the count column, the tier counts as "0".
        counts.insert(tier.first,
                      rows.isEmpty() ? QStringLiteral("0") : rows.first().value(count, QStringLiteral("0")));
    }
    return counts;
}

// The airport term comes after the closing parenthesis of the seat list, so it is joined by "and"
// like the other terms. An empty seat list still finds no seats.
QStringList DataManager::GetOccupiedSeatByAirport(const QString &flightNo, int flightType, const QStringList &seats,
                                                  const QString &arrAirport)
{
    return _PassengerEntity::QuerySeats(seatClause(flightNo, GetDateStringByFlightType(flightType), seats) +
                                        fill(QStringLiteral(" and arrApt=? "), {arrAirport}));
}

QStringList DataManager::GetOccupiedSeat(const QString &flightNo, int flightType, const QStringList &seats)
{
    return _PassengerEntity::QuerySeats(seatClause(flightNo, GetDateStringByFlightType(flightType), seats));
}

// Preferences and baggage carry a flight, so they are matched by flight, day and passenger id.
QList<_PsgPreference> DataManager::GetPassnegerPreference(const QString &flightNo, int flightType, const QString &psgId)
{
    return _PsgPreference::Query(historyClause(flightNo, GetDateStringByFlightType(flightType), psgId));
}

QList<_PsgBaggage> DataManager::GetPassnegerBaggage(const QString &flightNo, int flightType, const QString &psgId)
{
    return _PsgBaggage::Query(historyClause(flightNo, GetDateStringByFlightType(flightType), psgId));
}

// Service events and complaints are matched by day and passenger id only. The passenger's records
// of that day come back whatever flight they belong to.
QList<_ServiceEvent> DataManager::GetPassnegerSvcEvent(int flightType, const QString &psgId)
{
    return _ServiceEvent::Query(
        fill(QStringLiteral("where create_date=? and psg_id=?"), {GetDateStringByFlightType(flightType), psgId}));
}

QList<_PsgComplain> DataManager::GetPassnegerComplain(int flightType, const QString &psgId)
{
    return _PsgComplain::Query(
        fill(QStringLiteral("where create_date=? and psg_id=?"), {GetDateStringByFlightType(flightType), psgId}));
}
