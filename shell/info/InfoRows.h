#pragma once

#include <QString>
#include <QStringList>

class _StationContactEntity;
class _WeatherEntity;

// The texts and lists of the information screens, apart from their widgets.
namespace InfoRows
{

// A row of the data table: a title line and a detail line.
struct Row {
    QString title;
    QString detail;
};

// Weather: the city; the condition followed by "low~high℃/low~highF".
Row weatherRow(const _WeatherEntity &weather);
// Contacts: "region linkman"; the telephone.
Row contactRow(const _StationContactEntity &contact);
// Maps: the name; "航站地图".
Row mapRow(const QString &name);

// Degrees Fahrenheit of a Celsius text, rounded to the nearest whole degree (the leading number of the
// text counts; no number counts as 0).
int fahrenheit(const QString &celsius);

// The airport maps among the resources, in list order: "hk_airport" (a PDF) and the JPEG images.
QStringList airportMapNames();
// The names that contain the text (case-sensitive), in list order; all of them for a blank text.
QStringList filterMaps(const QString &search);
// The resource of a map: ":/maps/<name>.pdf" for "hk_airport", ":/maps/<name>.jpg" otherwise.
QString mapResourcePath(const QString &name);

} // namespace InfoRows
