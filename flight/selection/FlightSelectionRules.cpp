/*
 * Widget-free rules for the flight selection screen. They normalize a typed flight number, choose
 * what a suggestion trigger does, flatten a flight-list reply into storable rows, format the list
 * and day texts, and lay out the history grid. The functions keep no state and read only their
 * arguments, the device locale and the system time zone.
 */
#include "flight/selection/FlightSelectionRules.h"

#include "platform/widgets/PDRegex.h"
#include "store/records/FlightEntity.h"
#include "sync/import/ImportText.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLocale>
#include <QTimeZone>

#include <cmath>

namespace FlightSelectionRules
{

QString loadFlightNumber(const QString &typed)
{
    if (typed.isEmpty())
        return QString();
    // Examples: "1234" becomes "QV1234", "qv12" becomes "QV12" and "ab" becomes "AB".
    const QString upper = typed.toUpper();
    // Any decimal digit, a full-width one from a Chinese input method as well. The first character is
    // one code point, two text units when it lies beyond the basic plane.
    const qsizetype first = upper.at(0).isHighSurrogate() && upper.size() > 1 ? 2 : 1;
    if (PDRegex::matchesPatternRegexPattern(upper.left(first), QStringLiteral("\\d")))
        return QStringLiteral("QV") + upper;
    return upper;
}

QString suggestionText(const QString &typed)
{
    QString text = typed;
    // Only upper-case "QV" is removed, every occurrence of it: "QV123" gives "123", while "qv123"
    // stays whole.
    return text.remove(QStringLiteral("QV"));
}

SuggestAction suggestAction(const QString &text, const QString &latestFltRange, bool busy)
{
    // Examples: "123" fetches when nothing has been fetched yet or after "124" was fetched, and
    // searches after "123" was fetched. "1234" searches after any fetch, and "12" or "12345" hides
    // the list.
    if (busy)
        return SuggestAction::Hide;
    if (text.size() == 3)
        return latestFltRange.isNull() || text != latestFltRange ? SuggestAction::Fetch : SuggestAction::Search;
    if (text.size() == 4 && !latestFltRange.isNull())
        return SuggestAction::Search;
    return SuggestAction::Hide;
}

std::optional<QList<SuggestionRow>> suggestionRows(const QString &reply)
{
    if (reply.isNull())
        return std::nullopt;
    // Read as the flight import reads its reply, so that the stored rows are the same.
    const std::optional<QJsonValue> root = ImportText::parseReply(reply);
    if (!root || !root->isArray())
        return std::nullopt;
    QList<SuggestionRow> rows;
    for (const QJsonValue &flightValue : root->toArray()) {
        if (!flightValue.isObject())
            continue;
        const QJsonObject flight = flightValue.toObject();
        const QString fltNbr = flight.value(QStringLiteral("FltNbr")).toString();
        const QJsonArray legs = flight.value(QStringLiteral("Legs")).toArray();
        for (qsizetype i = 0; i < legs.size(); ++i) {
            if (!legs.at(i).isObject())
                continue;
            const QJsonObject legObject = legs.at(i).toObject();
            const QVariantMap leg = legObject.toVariantMap();
            // legId is "m", the leg's index, "/" and then the position. Leg 1's first segment gets
            // "m1/0" with segSeq 1, its transfer "m1/888" and its total "m1/999".
            auto add = [&](const QJsonObject &segment, int position, int segSeq) {
                rows.append({fltNbr, segment.toVariantMap(), leg, QStringLiteral("m%1/%2").arg(i).arg(position), segSeq});
            };
            const QJsonArray segments = legObject.value(QStringLiteral("Segments")).toArray();
            for (qsizetype j = 0; j < segments.size(); ++j) {
                if (segments.at(j).isObject())
                    add(segments.at(j).toObject(), int(j), int(j) + 1);
            }
            const QJsonValue transfer = legObject.value(QStringLiteral("Transfer"));
            if (transfer.isObject())
                add(transfer.toObject(), 888, 888);
            const QJsonValue total = legObject.value(QStringLiteral("Total"));
            if (total.isObject())
                add(total.toObject(), 999, 999);
        }
    }
    return rows;
}

QString timePart(const QString &time)
{
    // "yyyy-MM-dd HH:mm" is 16 characters long, so mid(11) leaves the five characters of "HH:mm";
    // a longer text keeps its extra tail too.
    return time.size() >= 12 ? time.mid(11) : QString(QLatin1String(""));
}

QString suggestionCellText(const _FlightEntity &row)
{
    return QStringLiteral("%1%2 (%3 %4-%5 %6)")
        .arg(row.qv, row.flightId, row.departCode, timePart(row.planStartTime), timePart(row.planEndTime),
             row.arrivalCode);
}

int suggestionTableHeight(int rows)
{
    // 3 rows give 150, and 7 rows give 250.
    return rows < 5 ? 50 * rows : 250;
}

QStringList dayTitles(const QDateTime &now)
{
    const QLocale locale;
    QStringList titles;
    for (int offset : {-1, 0, 1})
        titles << locale.toString(now.addSecs(offset * 86400), QStringLiteral("MMM dd"));
    return titles;
}

QString timeZoneNotice(const QDateTime &now)
{
    const QTimeZone zone = QTimeZone::systemTimeZone();
    return QStringLiteral("%1 %2").arg(zone.abbreviation(now),
                                       zone.displayName(QTimeZone::GenericTime, QTimeZone::LongName, QLocale()));
}

QRectF GridLayout::buttonRect(int index) const
{
    // Buttons fill each row before moving down: with 4 columns, index 5 sits in column 1, row 1,
    // at y 78.
    return QRectF(pitch * (index % columns), 70.0 * (index / columns) + 8, 110, 60);
}

double GridLayout::contentHeight(int count) const
{
    if (count <= 0)
        return 0;
    const int rows = (count + columns - 1) / columns;
    // The height is 8 above the first row, 60 for the last button and 8 below it: 5 buttons in 4
    // columns make 2 rows and need 146.
    return 70.0 * (rows - 1) + 8 + 60 + 8;
}

GridLayout gridLayout(double width)
{
    GridLayout g;
    // A width of 500 gives floor(490 / 120) = 4 columns and a pitch of (500 − 110) / 3 = 130, so
    // the last button spans 390 to 500.
    g.columns = std::max(1, int(std::floor((width - 10) / 120)));
    g.pitch = g.columns >= 2 ? (width - 110) / (g.columns - 1) : 120;
    return g;
}

} // namespace FlightSelectionRules
