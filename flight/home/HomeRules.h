#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

#include "store/records/FlightEntity.h"
#include "store/records/MeteoEntity.h"


// The flight home's rules, free of widgets: the title and figures of the current leg, the route, times and
// time-left texts of the flight, the weather texts and icons, and the activity window.
namespace HomeRules
{

// The sum of the integer values of the "/"-separated parts of a per-cabin text; a part that is no
// number adds 0, an empty text gives 0.
int sumOfParts(const QString &perCabin);
// " (%2.0f%%)" of part / whole × 100 in single precision; empty when whole is not above 0.
QString percentText(int part, int whole);

// The flight number with a day suffix: "(MMMMdd)" of yesterday in the device's locale for flight type 0,
// nothing for today and tomorrow.
QString titleText(const QString &flightNo, int flightType, const QDateTime &now);

// The figures of the current leg. Without a leg every text is empty.
struct Figures {
    QString booking;
    QString checkIn;
    QString checkInStatus;
};
Figures figures(const std::optional<_FlightEntity> &leg);

// The age of the last synchronisation ("2小时5分钟前, 耗时40秒"); null when the label keeps its text (no
// synchronisation recorded, or one recorded this very second).
QString lastUpdateText(const QString &lastUpdate, const QDateTime &now, int lastSyncSeconds);

// Route, scheduled times and time left over the legs; ">" marks the current leg and "-" the others.
// The columns are made by runs of blanks; a time already past shows a tab and six blanks.
struct FlightTimes {
    QString route;
    QString times;
    QString remaining;
};
FlightTimes flightTimes(const QList<_FlightEntity> &legs, int currentLegIndex, const QDateTime &now);

// The picture names of a weather condition: nine animation frames, or the one still picture
// "weather_na.png" when no rule matches.
QStringList weatherFrames(const QString &condition);

// One side (departure or arrival) of the weather area as the reports leave it.
struct WeatherSide {
    QString city;
    QString text;
    // The condition the icon shows; unset while no condition report came.
    std::optional<QString> iconCondition;
    bool shown = false;
};
// Applies one report to a side: a condition report ("3") sets the icon and resets the text to the
// condition over "N/A"; a temperature report ("1") puts dew point and air temperature in place of "N/A"
// and names the city. Other kinds change nothing.
void applyReport(WeatherSide &side, const _MeteoEntity &report);
// Which side a report belongs to: 0 departure, 1 arrival, -1 neither.
int reportSide(const _MeteoEntity &report, const _FlightEntity &leg);

// Whether the activity button shows: from 26 July 2012 to 15 August 2012, both at local midnight.
bool inActivityWindow(const QDateTime &now);

} // namespace HomeRules
