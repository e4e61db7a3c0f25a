#pragma once

#include "store/records/CrewEntity.h"
#include "store/records/FlightEntity.h"

#include <QDateTime>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QVariantMap>

#include <optional>

// The report texts of the flight information pages that come from the flight-info document.
struct FlightInfoFields {
    // Destination.
    QString distance, aptNameCn, aptNameEn, timeDiff, landmark;
    // Meals and supplies.
    QString mealF, mealC, mealY, mealCrew, airSupply, foodService, mealRemark;
    // Arrival station.
    QString ciq, stationName, stationInfo, stayInfo, specialReminder;
};

// The flight information screen's rules, free of widgets: the leg's time and gate texts and the paged report
// read from the flight-info document (city names, matching rows, field texts, contact text, page list) with
// its crew table.
namespace FlightInfoReport
{

// The pages, in their fixed order.
enum Page { LegPage, DestinationPage, MealsPage, CiqPage, StationPage, StayPage, ReminderPage, CrewPage };

// "HH:mm" of a "yyyy-MM-dd HH:mm" or "yyyy/MM/dd HH:mm:ss" text; empty for any other text.
QString flightFormatTime(const QString &time);
// Two times through flightFormatTime joined by " - ", then the suffix.
QString timeRangeText(const QString &from, const QString &to, const QString &suffix);
// The airport code and a blank, then "GATE" and the gate when there is one.
QString gateText(const QString &code, const QString &gate);
// The flight number, with the day "MMMMdd" in parentheses for any day but today.
QString titleText(const QString &flightNo, int flightType, const QDateTime &now);

// The flight-info document from the bytes of its cached file: the JSON object they hold; nullopt for
// anything else (not JSON, not an object, damaged).
std::optional<QJsonObject> readDocument(const QByteArray &bytes);
// A document value as text: null (or missing) becomes "", a number its text.
QString valueText(const QJsonValue &value);
// A row with every value as text (nulls as "").
QVariantMap clearNull(const QJsonObject &row);
// Airport code -> city name from the document's route rows of the flight number (a later row wins).
QHash<QString, QString> cityNames(const QJsonObject &document, const QString &flightId);
// The station's contact lines ("站长: ...", phones, fax, e-mail), "/" written as ", ".
QString contactText(const QVariantMap &stationRow);

// Fills the fields from the document for the leg and answers the listed pages (the leg page first).
// Without a document only the leg page is listed. A table whose row is not found leaves its fields as
// they were. The crew page is listed when a document is in use and hasCrew.
QList<int> parseInfoReport(const std::optional<QJsonObject> &document, const _FlightEntity &leg, bool hasCrew,
                           FlightInfoFields &fields);

// The crew table fragment: head, then one row per member in reverse store order, every text escaped.
QString crewTableHtml(const QList<_CrewEntity> &crew);
// The page template with its one "%@" replaced by the fragment, literally and once.
QString crewPageHtml(const QString &pageTemplate, const QString &fragment);
// The page template among the application's resources (":/table.html").
QString crewPageTemplate();

} // namespace FlightInfoReport
