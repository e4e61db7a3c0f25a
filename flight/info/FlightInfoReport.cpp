/*
 * Turns a flight-information JSON document into display text and a page list for one leg.
 * readDocument parses the bytes, and parseInfoReport finds the leg's rows in the named tables
 * (dtNumSegment, dtLine, dtFlightAndMeals, dtCIQAndTerminal), copies their values into
 * FlightInfoFields and lists the pages that have content. Every table value passes through
 * valueText, so numbers, strings and booleans are compared and shown as text. The other functions
 * format times, gate, title and contact text, and build the crew HTML by putting a fragment into a
 * template's "%@".
 */
#include "flight/info/FlightInfoReport.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLocale>

#include <cmath>

namespace FlightInfoReport
{

namespace
{

// Trims blanks and tabs (only those) at both ends.
QString trimBlanks(const QString &text)
{
    // Unlike QString::trimmed, line breaks are kept.
    qsizetype begin = 0;
    qsizetype end = text.size();
    auto blank = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); };
    while (begin < end && blank(text.at(begin)))
        ++begin;
    while (end > begin && blank(text.at(end - 1)))
        --end;
    return text.mid(begin, end - begin);
}

QJsonArray table(const QJsonObject &document, const char *name)
{
    // A missing name or a non-array value gives an empty array, so lookups in it find nothing.
    return document.value(QLatin1String(name)).toArray();
}

// The last row of a table whose trimmed key equals the wanted text; nullopt when none does or the
// wanted text is empty (a city without a name matches nothing).
std::optional<QVariantMap> lastMatch(const QJsonArray &rows, const QString &key, const QString &wanted)
{
    std::optional<QVariantMap> found;
    if (wanted.isEmpty())
        return found;
    for (const QJsonValue &v : rows) {
        const QJsonObject row = v.toObject();
        // The match is reassigned on every hit, so the last matching row wins.
        if (trimBlanks(valueText(row.value(key))) == wanted)
            found = clearNull(row);
    }
    return found;
}

QString text(const QVariantMap &row, const char *key)
{
    // A missing key gives an empty string.
    return row.value(QLatin1String(key)).toString();
}

} // namespace

QString flightFormatTime(const QString &time)
{
    // Two input forms are tried; a value ending in 08:05 in either form gives "08:05", and
    // anything else gives an empty string.
    QDateTime t = QDateTime::fromString(time, QStringLiteral("yyyy-MM-dd HH:mm"));
    if (!t.isValid())
        t = QDateTime::fromString(time, QStringLiteral("yyyy/MM/dd HH:mm:ss"));
    return t.isValid() ? t.toString(QStringLiteral("HH:mm")) : QString(QLatin1String(""));
}

QString timeRangeText(const QString &from, const QString &to, const QString &suffix)
{
    return flightFormatTime(from) + QStringLiteral(" - ") + flightFormatTime(to) + suffix;
}

QString gateText(const QString &code, const QString &gate)
{
    // The space is always added, so an empty gate gives the code followed by a single space.
    return code + QLatin1Char(' ') + (gate.isEmpty() ? QString() : QStringLiteral("GATE") + gate);
}

QString titleText(const QString &flightNo, int flightType, const QDateTime &now)
{
    // Type 1 shows the number alone. Otherwise the day is offset by (type − 1) days, so type 0 is
    // yesterday and type 2 is tomorrow, shown as the locale's month name and a two-digit day.
    if (flightType == 1)
        return flightNo;
    const QDateTime day = now.addSecs(qint64(flightType - 1) * 86400);
    return flightNo + QStringLiteral(" (%1)").arg(QLocale().toString(day, QStringLiteral("MMMMdd")));
}

std::optional<QJsonObject> readDocument(const QByteArray &bytes)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
    // A parse error or a top level that is not an object, such as an array, gives nullopt.
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return std::nullopt;
    return doc.object();
}

QString valueText(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::String:
        return value.toString();
    case QJsonValue::Double: {
        const double d = value.toDouble();
        // Whole numbers below 1e15 print without a decimal part (1234.0 → "1234"); others use 15
        // significant digits (12.5 → "12.5").
        if (std::floor(d) == d && std::fabs(d) < 1e15)
            return QString::number(qint64(d));
        return QString::number(d, 'g', 15);
    }
    case QJsonValue::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    // Null, arrays, objects and undefined values all become empty strings.
    default:
        return QString(QLatin1String(""));
    }
}

QVariantMap clearNull(const QJsonObject &row)
{
    QVariantMap out;
    for (auto it = row.begin(); it != row.end(); ++it)
        out.insert(it.key(), valueText(it.value()));
    return out;
}

QHash<QString, QString> cityNames(const QJsonObject &document, const QString &flightId)
{
    QHash<QString, QString> names;
    for (const QJsonValue &v : table(document, "dtNumSegment")) {
        const QJsonObject row = v.toObject();
        if (valueText(row.value(QStringLiteral("FLIGHT_NO"))) != flightId)
            continue;
        // The i-th city is paired with characters 3i to 3i+2 of the code string: SEGMENT "A-B"
        // with SEGMENTCODE "AAABBB" maps AAA→A and BBB→B. A later row for the same flight
        // overwrites earlier keys.
        const QStringList cities = trimBlanks(valueText(row.value(QStringLiteral("SEGMENT")))).split(QLatin1Char('-'));
        const QString codes = trimBlanks(valueText(row.value(QStringLiteral("SEGMENTCODE"))));
        for (qsizetype i = 0; i < cities.size(); ++i)
            names.insert(codes.mid(3 * i, 3), cities.at(i));
    }
    return names;
}

QString contactText(const QVariantMap &stationRow)
{
    static const std::pair<const char *, const char *> lines[] = {
        {"站长: ", "FIELD_MANAGER_NAME"},  {"工作电话: ", "FIELD_MANAGER_TEL_NUM"}, {"手机: ", "FIELD_MANAGER_MOBILE"},
        {"传真: ", "FIELD_MANAGER_FAX"}, {"电子邮件: ", "FIELD_MANAGER_EMAIL"},
    };
    QStringList parts;
    // The lines keep this fixed order, and a field with an empty value is left out entirely.
    for (const auto &[label, key] : lines) {
        const QString value = text(stationRow, key);
        if (!value.isEmpty())
            parts << QString::fromUtf8(label) + value;
    }
    QString contact = parts.join(QLatin1Char('\n'));
    // Each pair of consecutive line breaks becomes one, and every '/' becomes ", " ("123/456" →
    // "123, 456").
    contact.replace(QStringLiteral("\n\n"), QStringLiteral("\n"));
    contact.replace(QLatin1Char('/'), QStringLiteral(", "));
    return contact;
}

QList<int> parseInfoReport(const std::optional<QJsonObject> &document, const _FlightEntity &leg, bool hasCrew,
                           FlightInfoFields &f)
{
    // The leg page is always first. Without a document it is the only page, and no fields are
    // written.
    QList<int> pages{LegPage};
    if (!document)
        return pages;
    const QHash<QString, QString> names = cityNames(*document, leg.flightId);
    const QString departName = names.value(leg.departCode);
    const QString arrivalName = names.value(leg.arrivalCode);
    // If either city code has no name, the segment name is empty and the meals lookup matches
    // nothing.
    const QString segmentName =
        departName.isEmpty() || arrivalName.isEmpty() ? QString() : departName + QLatin1Char('-') + arrivalName;

    const auto meals = lastMatch(table(*document, "dtFlightAndMeals"), QStringLiteral("SEGMENT"), segmentName);
    // The route key is the two codes run together, such as "AAABBB".
    const auto line = lastMatch(table(*document, "dtLine"), QStringLiteral("SEGMENTCODE"), leg.departCode + leg.arrivalCode);
    // Stations are matched on the arrival city's name, so an unknown arrival code finds no
    // station.
    const auto station = lastMatch(table(*document, "dtCIQAndTerminal"), QStringLiteral("CITY"), arrivalName);

    // Fields of a table with no match are left as the caller passed them. Pages are appended in a
    // fixed order: destination, meals, CIQ, station, stay, reminder, crew.
    if (line) {
        f.distance = text(*line, "DISTANCE");
        f.aptNameCn = text(*line, "ARR_AIRPORT");
        f.aptNameEn = text(*line, "AIRPORTENAME");
        f.timeDiff = text(*line, "TIME_DIFFERENCE");
        QStringList landmarks;
        for (const char *key : {"LANDMARKNATION", "LANDMARKCITY"}) {
            if (!text(*line, key).isEmpty())
                landmarks << text(*line, key);
        }
        f.landmark = landmarks.join(QLatin1Char('\n'));
        // The destination page needs distance or one of the airport names; the landmark alone does
        // not add it.
        if (!f.distance.isEmpty() || !f.aptNameCn.isEmpty() || !f.aptNameEn.isEmpty())
            pages << DestinationPage;
    }
    if (meals) {
        f.mealF = text(*meals, "MEALS_PASSENGER_F");
        f.mealC = text(*meals, "MEALS_PASSENGER_C");
        f.mealY = text(*meals, "MEALS_PASSENGER_Y");
        f.mealCrew = text(*meals, "MEALS_AIRCREW");
        f.airSupply = text(*meals, "FLIGHT_SUPPLY");
        f.foodService = text(*meals, "SUPPLY_COMPANY");
        f.mealRemark = text(*meals, "REMARKS");
        if (!f.mealF.isEmpty() || !f.mealC.isEmpty() || !f.mealY.isEmpty())
            pages << MealsPage;
    }
    if (station) {
        f.ciq = text(*station, "CIQ");
        f.stationName = text(*station, "CITY");
        f.stationInfo = contactText(*station);
        f.stayInfo = text(*station, "AIRCREW_RESIDENT");
        f.specialReminder = text(*station, "SPECIAL_REMINDER");
        if (!f.ciq.isEmpty())
            pages << CiqPage;
        if (!f.stationInfo.isEmpty())
            pages << StationPage;
        if (!f.stayInfo.isEmpty())
            pages << StayPage;
        if (!f.specialReminder.isEmpty())
            pages << ReminderPage;
    }
    // The crew page is added only when a document exists, because the no-document case has already
    // returned.
    if (hasCrew)
        pages << CrewPage;
    return pages;
}

QString crewTableHtml(const QList<_CrewEntity> &crew)
{
    QString html = QStringLiteral("<thead class=\"bg-primary\"><tr><td class=\"table-h1\" colspan=\"3\">机组人员信息</td></tr>"
                                  "<tr><td>职位</td><td>姓名</td><td>工号</td></tr></thead><tbody>");
    // Rows are written in reverse list order, with every value HTML-escaped.
    for (auto it = crew.crbegin(); it != crew.crend(); ++it)
        html += QStringLiteral("<tr><td>%1</td><td>%2</td><td>%3</td></tr>")
                    .arg(it->post.toHtmlEscaped(), it->stewardName.toHtmlEscaped(), it->stewardCode.toHtmlEscaped());
    return html + QStringLiteral("</tbody>");
}

QString crewPageHtml(const QString &pageTemplate, const QString &fragment)
{
    QString page = pageTemplate;
    // Only the first "%@" is replaced; a template without one comes back unchanged.
    const qsizetype at = page.indexOf(QStringLiteral("%@"));
    if (at >= 0)
        page.replace(at, 2, fragment);
    return page;
}

QString crewPageTemplate()
{
    QFile file(QStringLiteral(":/table.html"));
    // If the resource cannot be opened, a bare table with the placeholder is returned, so
    // crewPageHtml still has a "%@" to fill.
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("<table>%@</table>");
    return QString::fromUtf8(file.readAll());
}

} // namespace FlightInfoReport
