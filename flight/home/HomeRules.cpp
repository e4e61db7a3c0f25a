/*
 * Turns flight, time and weather records into the texts and picture names that the flight home
 * shows, without touching any widget. sumOfParts and percentText feed figures and the passenger
 * count. flightTimes walks the legs in order, carrying the previous leg's arrival city and end
 * time so that a repeated city or time is written once. applyReport is called once per weather
 * report, on the side that reportSide picks. Functions that need the current time take it as a
 * parameter, so their results depend only on their arguments.
 */
#include "flight/home/HomeRules.h"

#include "store/Config.h"
#include "store/records/FlightEntity.h"
#include "store/records/MeteoEntity.h"

#include <QLocale>

#include <cmath>

namespace HomeRules
{

int sumOfParts(const QString &perCabin)
{
    int sum = 0;
    // toInt yields 0 for a part that does not parse, so "12/x/3" sums to 15.
    for (const QString &part : perCabin.split(QLatin1Char('/')))
        sum += part.trimmed().toInt();
    return sum;
}

QString percentText(int part, int whole)
{
    if (whole <= 0)
        return QString(QLatin1String(""));
    // Single precision, as the figures have always been shown.
    const float percent = float(part) / float(whole) * 100.0f;
    // Width 2 with no decimals: 45 of 180 gives " (25%)", and 1 of 20 gives " ( 5%)".
    return QString::asprintf(" (%2.0f%%)", double(percent));
}

QString titleText(const QString &flightNo, int flightType, const QDateTime &now)
{
    if (flightType != 0)
        return flightNo;
    return flightNo + QStringLiteral("(%1)").arg(QLocale().toString(now.addSecs(-86400), QStringLiteral("MMMMdd")));
}

Figures figures(const std::optional<_FlightEntity> &leg)
{
    Figures f;
    if (!leg)
        return f;
    const int booked = sumOfParts(leg->res);
    const int checkedIn = sumOfParts(leg->cki);
    const int seats = sumOfParts(leg->cap);
    // With res "12/150" and cap "16/180", 162 of 196 seats gives " (83%)". The check-in share is
    // taken against bookings, not seats.
    f.booking = leg->res + percentText(booked, seats) + QStringLiteral("(%1)").arg(leg->cabins);
    f.checkIn = leg->cki + percentText(checkedIn, booked);
    f.checkInStatus = leg->ckis + QLatin1Char(' ') + leg->cit.right(5);
    return f;
}

QString lastUpdateText(const QString &lastUpdate, const QDateTime &now, int lastSyncSeconds)
{
    const double t = lastUpdate.toDouble();
    if (!(t > 0))
        return QString();
    // The stored stamp counts seconds since the epoch. A stamp in the future gives a negative age,
    // which fabs turns into its size.
    const double age = double(now.toMSecsSinceEpoch()) / 1000.0 - t;
    if (age == 0)
        return QString();
    const QString took = lastSyncSeconds > 0 ? QStringLiteral(", 耗时%1秒").arg(lastSyncSeconds) : QString();
    return Config::GetTimeString(std::fabs(age)) + QStringLiteral("前") + took;
}

namespace
{

// The "HH:mm" of a "yyyy-MM-dd HH:mm" text: its twelfth to sixteenth characters.
QString clockTime(const QString &time)
{
    return time.mid(11, 5);
}

// Seconds from now until a local "yyyy-MM-dd HH:mm" time; a text that does not read counts as now.
qint64 secondsUntil(const QString &time, const QDateTime &now)
{
    const QDateTime t = QDateTime::fromString(time, QStringLiteral("yyyy-MM-dd HH:mm"));
    // An unreadable time gives 0, which is not negative, so it shows as zero time left rather than
    // as past.
    return t.isValid() ? now.secsTo(t) : 0;
}

// What stands in place of a time already past.
const QString kPastTime = QStringLiteral("\t      ");

} // namespace

FlightTimes flightTimes(const QList<_FlightEntity> &legs, int currentLegIndex, const QDateTime &now)
{
    FlightTimes out;
    // Both start as "", not as "no value": a first leg without a departure city or time adds nothing for it.
    QString previousCity = QStringLiteral("");
    QString previousTime = QStringLiteral("");
    for (int k = 0; k < legs.size(); ++k) {
        const _FlightEntity &leg = legs.at(k);
        const QString mark = k == currentLegIndex ? QStringLiteral(">") : QStringLiteral("-");

        // A departure city is written only when it differs from the previous leg's arrival. With
        // leg 0 current, legs A-B and B-C give " A     >     B     -     C".
        if (previousCity != leg.departPlace)
            out.route = out.route + QLatin1Char(' ') + leg.departPlace;
        out.route += QStringLiteral("     %1     %2").arg(mark, leg.arrivalPlace);
        previousCity = leg.arrivalPlace;

        // The start is compared with the previous leg's end time. When a leg starts exactly as the
        // last one ended, its departure is left out of both the times and the remaining columns,
        // which keeps the two columns aligned.
        const bool newDeparture = previousTime != leg.planStartTime;
        if (leg.planStartTime.size() >= 11 && newDeparture)
            out.times = out.times + QLatin1Char(' ') + clockTime(leg.planStartTime);
        if (leg.planEndTime.size() >= 11)
            out.times += QStringLiteral("      %1     %2").arg(mark, clockTime(leg.planEndTime));

        const qint64 s = secondsUntil(leg.planStartTime, now);
        const qint64 e = secondsUntil(leg.planEndTime, now);
        if (newDeparture)
            out.remaining += s < 0 ? kPastTime : QStringLiteral("        ") + Config::GetTimeString(double(s));
        out.remaining += e < 0 ? kPastTime : QStringLiteral("        ") + Config::GetTimeString(double(e));
        previousTime = leg.planEndTime;
    }
    return out;
}

QStringList weatherFrames(const QString &condition)
{
    struct Rule {
        QStringList words;
        const char *frames;
    };
    // Rules are checked in order and the first matching word wins, so a condition holding both a
    // thunder-rule word and the rain word gets the thunder frames.
    static const QList<Rule> rules = {
        {{QStringLiteral("多云")}, "weather_cloudy"},
        {{QStringLiteral("晴")}, "weather_sunny"},
        {{QStringLiteral("阴")}, "weather_thick_cloudy"},
        {{QStringLiteral("暴风雨"), QStringLiteral("雷")}, "weather_thunder"},
        {{QStringLiteral("雨")}, "weather_rain"},
        {{QStringLiteral("雪")}, "weather_snow"},
        {{QStringLiteral("雾")}, "weather_mist"},
    };
    for (const Rule &rule : rules) {
        for (const QString &word : rule.words) {
            if (!condition.contains(word))
                continue;
            QStringList frames;
            for (int i = 1; i <= 9; ++i)
                frames << QStringLiteral("%1%2.png").arg(QLatin1String(rule.frames), QStringLiteral("00%1").arg(i));
            return frames;
        }
    }
    return {QStringLiteral("weather_na.png")};
}

void applyReport(WeatherSide &side, const _MeteoEntity &report)
{
    if (report.type == QLatin1String("3")) {
        side.iconCondition = report.condition;
        side.text = QStringLiteral("Unknown\nN/A");
        if (!report.condition.isNull())
            side.text.replace(QStringLiteral("Unknown"), report.condition);
        side.shown = true;
    } else if (report.type == QLatin1String("1")) {
        if (!report.highT.isNull())
            side.text.replace(QStringLiteral("N/A"), QStringLiteral("%1 - %2°C").arg(report.lowT, report.highT));
        side.city = report.city;
    }
}

int reportSide(const _MeteoEntity &report, const _FlightEntity &leg)
{
    // Departure is tested first, so a report that matches both station codes goes to the departure
    // side.
    if (report.cde3 == leg.departCode)
        return 0;
    if (report.cde3 == leg.arrivalCode)
        return 1;
    return -1;
}

bool inActivityWindow(const QDateTime &now)
{
    // Both bounds are parsed at local midnight on every call and compared inclusively.
    const QDateTime first = QDateTime::fromString(QStringLiteral("7/26/2012"), QStringLiteral("M/d/yyyy"));
    const QDateTime last = QDateTime::fromString(QStringLiteral("8/15/2012"), QStringLiteral("M/d/yyyy"));
    return now >= first && now <= last;
}

} // namespace HomeRules
