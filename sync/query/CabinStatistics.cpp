// The passengers of the current leg and the per-cabin passenger counts of the flight home.
#include "sync/DataManager.h"

#include "store/AppGlobals.h"
#include "store/records/CabinStatistic.h"
#include "store/records/FlightEntity.h"
#include "store/records/PassengerEntity.h"

#include <QHash>

namespace
{

// Keeps the passengers of the current leg and counts them into per-cabin rows.
// removePassenerObject picks the leg from the global current-leg index; GetCabinList then sorts
// its passengers into fixed F, J and Y rows by booking-class letter, and GetCurrCabinList builds
// one row per cabin listed on the first leg. count adds one passenger to a row, add sums rows, and
// both lists end with a row whose cabin type is kTotal.
const QString kTotal = QStringLiteral("总计");

void count(CabinStatistic &s, const _PassengerEntity &p)
{
    s.PassengerCount += 1;
    if (p.ffType() == QLatin1String("G") || p.ffType() == QLatin1String("S"))
        s.silverGoldCount += 1;
    if (!p.transit.isEmpty())
        s.transitCount += 1;
    if (!p.specialMealCode().isEmpty())
        s.specialMealCount += 1;
    // One passenger who is single and also needs a wheelchair still adds only one to specialCount.
    if (p.isSingle || !p.wheelchair().isEmpty() || !p.stretcher().isEmpty())
        s.specialCount += 1;
    if (p.isBirthday)
        s.birthdayCount += 1;
    // A passenger travelling with an infant counts as two heads.
    if (p.isBaby) {
        s.babyCount += 1;
        s.PassengerCount += 1;
    }
}

void add(CabinStatistic &total, const CabinStatistic &s)
{
    total.PassengerCount += s.PassengerCount;
    total.silverGoldCount += s.silverGoldCount;
    total.transitCount += s.transitCount;
    total.specialMealCount += s.specialMealCount;
    total.specialCount += s.specialCount;
    total.birthdayCount += s.birthdayCount;
    total.babyCount += s.babyCount;
}

// Only the cabin type is set here; the counters keep whatever CabinStatistic starts them at.
CabinStatistic statistic(const QString &cabinType)
{
    CabinStatistic s;
    s.cabinType = cabinType;
    return s;
}

// Booking-class letters of each cabin of a leg's cabin list.
QString classesOfCabin(const QString &cabin)
{
    // A cabin letter missing from this table gives an empty string, so GetCurrCabinList counts
    // nobody under that cabin.
    static const QHash<QString, QString> classes = {
        {QStringLiteral("U"), QStringLiteral("U")},
        {QStringLiteral("F"), QStringLiteral("FPA")},
        {QStringLiteral("J"), QStringLiteral("JCDIO")},
        {QStringLiteral("W"), QStringLiteral("W")},
        {QStringLiteral("Y"), QStringLiteral("YBMEHKLNRSVTGZQX")},
    };
    return classes.value(cabin);
}

} // namespace

QList<_PassengerEntity> DataManager::removePassenerObject(const QList<_FlightEntity> &legs,
                                                          const QList<_PassengerEntity> &passengers)
{
    // An index left over from another flight may name no leg here: then nobody is on it.
    const int legIndex = AppGlobals::instance().currentLegIndex();
    if (legIndex < 0 || legIndex >= legs.size())
        return {};
    const _FlightEntity &leg = legs.at(legIndex);
    QList<_PassengerEntity> kept;
    for (const _PassengerEntity &p : passengers) {
        // On the first leg a passenger belongs by departure airport, on any later leg by arrival
        // airport. For example, at index 1 of a two-leg flight only passengers whose ArrApt is
        // that leg's arrivalCode are kept.
        const bool onLeg = legIndex == 0 ? p.DepApt == leg.departCode : p.ArrApt == leg.arrivalCode;
        if (onLeg)
            kept.append(p);
    }
    return kept;
}

QList<CabinStatistic> DataManager::GetCabinList(const QList<_FlightEntity> &legs,
                                                const QList<_PassengerEntity> &passengers)
{
    CabinStatistic first = statistic(QStringLiteral("F"));
    CabinStatistic business = statistic(QStringLiteral("J"));
    CabinStatistic economy = statistic(QStringLiteral("Y"));
    static const QString firstClasses = QStringLiteral("UFAP");
    static const QString businessClasses = QStringLiteral("CJDOI");
    for (const _PassengerEntity &p : removePassenerObject(legs, passengers)) {
        const QString cabin = p.cabin();
        // Any cabin that is not one of these single letters, including an empty or multi-letter
        // one, falls to economy, so the four rows always come back in the order F, J, Y, total.
        if (cabin.size() == 1 && firstClasses.contains(cabin))
            count(first, p);
        else if (cabin.size() == 1 && businessClasses.contains(cabin))
            count(business, p);
        else
            count(economy, p);
    }
    CabinStatistic total = statistic(kTotal);
    add(total, first);
    add(total, business);
    add(total, economy);
    return {first, business, economy, total};
}

QList<CabinStatistic> DataManager::GetCurrCabinList(const QList<_FlightEntity> &legs,
                                                    const QList<_PassengerEntity> &passengers)
{
    const QList<_PassengerEntity> onLeg = removePassenerObject(legs, passengers);
    QList<CabinStatistic> out;
    CabinStatistic total = statistic(kTotal);
    // For example, a cabins text of "F/J/Y" gives three rows plus the total. With no legs the
    // result is only the zero total.
    const QStringList cabins = legs.isEmpty() ? QStringList() : legs.first().cabins.split(QLatin1Char('/'));
    for (const QString &c : cabins) {
        CabinStatistic s = statistic(c);
        const QString classes = classesOfCabin(c);
        for (const _PassengerEntity &p : onLeg) {
            const QString cabin = p.cabin();
            // contains is a substring test, so a multi-letter cabin such as "YB" would also match.
            // A passenger whose class is in no listed cabin is left out of the total, and a cabin
            // listed twice counts its passengers twice in the total.
            if (!cabin.isEmpty() && !classes.isEmpty() && classes.contains(cabin)) {
                count(s, p);
                count(total, p);
            }
        }
        out.append(s);
    }
    out.append(total);
    return out;
}
