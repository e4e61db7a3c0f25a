#pragma once

#include <QDateTime>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <optional>

#include "store/records/FlightEntity.h"



// The flight selection's rules, free of widgets: what a load works on, when typing asks the web service,
// which rows a flight-list reply stores, the suggestion list's texts and the history grid's layout.
namespace FlightSelectionRules
{

// The flight number a load makes current: the typed text upper-cased, "QV" put before it when it begins
// with a decimal digit. Blanks are text: nothing is trimmed. A null QString for an empty field.
QString loadFlightNumber(const QString &typed);

// The text a suggestion trigger works on: the field's text without any upper-case "QV".
QString suggestionText(const QString &typed);

enum class SuggestAction { Hide, Fetch, Search };
// What a trigger does with its text: hide the list while a job runs or for a length that asks nothing,
// fetch three new characters, search the stored rows for the last three fetched or a fourth character.
// latestFltRange is null before the first fetch.
SuggestAction suggestAction(const QString &text, const QString &latestFltRange, bool busy);

// One suggestion row to store: the segment (or transfer, or total) object with its leg.
struct SuggestionRow {
    QString fltNbr;
    QVariantMap segment;
    QVariantMap leg;
    QString legId;
    int segSeq = 0;
};
// The rows of a flight-list reply in storing order; nullopt when the reply is not a JSON array (a failed
// call, a server error text, malformed JSON). Elements that are not objects, flights without a
// non-empty "Legs" array and legs that are not objects give no rows; positions still count them.
std::optional<QList<SuggestionRow>> suggestionRows(const QString &reply);

// "HH:mm" of a "yyyy-MM-dd HH:mm" text: from the twelfth character on, empty when shorter than 12.
QString timePart(const QString &time);
// A suggestion row's text: number, then airports and scheduled times in parentheses.
QString suggestionCellText(const _FlightEntity &row);
// The list's height for a number of rows: 50 a row, at most five rows' worth.
int suggestionTableHeight(int rows);

// The day choice's titles: yesterday, today and tomorrow of now as "MMM dd" in the device's locale.
QStringList dayTitles(const QDateTime &now);
// The device time zone's abbreviation at now and its generic name in the device's locale.
QString timeZoneNotice(const QDateTime &now);

// The history grid for an area width: buttons of 110 x 60, rows 70 apart; the first column touches the
// left edge and the last the right. An area too narrow for a whole column still gets one (pitch 120).
struct GridLayout {
    int columns = 1;
    double pitch = 120;

    QRectF buttonRect(int index) const;
    // The height the grid needs for a number of buttons.
    double contentHeight(int count) const;
};
GridLayout gridLayout(double width);

} // namespace FlightSelectionRules
