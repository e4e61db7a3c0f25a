/*
 * Conversion helpers shared by the store: blank-text tests, slash-separated pairs, .NET JSON date
 * text in both directions, base-62 numbers, path lookup in nested maps, and turning an airport's
 * local time into the day at UTC+8. The anonymous-namespace helpers back the date code:
 * dateTextPattern and parseDigits read "/Date(ms±hhmm)/" text, while leadingInt and
 * parseLocalMinute read the time-zone table's fields.
 */
#include "store/Common.h"

#include "platform/Clock.h"
#include "platform/Logging.h"
#include "platform/PlistIO.h"

#include <QRegularExpression>
#include <QStringList>
#include <QVariantMap>


namespace {

const QString kAlphabet = QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
const QString kLocalMinuteFormat = QStringLiteral("yyyy-MM-dd HH:mm");

bool isBlankOrTab(QChar c)
{
    // Tabs and Unicode space separators count as blank; newlines and other control characters do
    // not.
    return c == QLatin1Char('\t') || c.category() == QChar::Separator_Space;
}

// Compiled once, on first use; function-local statics are initialised exactly once across threads
// and matching a const expression is safe from several threads.
const QRegularExpression &dateTextPattern()
{
    static const QRegularExpression pattern = [] {
        // Case is ignored, so "/DATE(5)/" also matches; the groups are the milliseconds with an
        // optional minus, then the zone sign, hours and minutes, which come only together as +hhmm
        // or -hhmm.
        QRegularExpression re(QStringLiteral(R"(^\/date\((-?\d++)(?:([+-])(\d{2})(\d{2}))?\)\/$)"),
                              QRegularExpression::CaseInsensitiveOption |
                                  QRegularExpression::UseUnicodePropertiesOption);
        re.optimize();
        return re;
    }();
    return pattern;
}

// Decimal digits of any script (the pattern's \d is Unicode-aware), with an optional leading "-".
std::optional<qint64> parseDigits(QStringView text)
{
    bool negative = false;
    if (text.startsWith(QLatin1Char('-'))) {
        negative = true;
        text = text.mid(1);
    }
    if (text.isEmpty())
        return std::nullopt;
    qint64 value = 0;
    for (QChar c : text) {
        const int d = c.digitValue();
        if (d < 0)
            return std::nullopt;
        // A value past 64 bits makes the whole text invalid instead of wrapping.
        if (__builtin_mul_overflow(value, 10, &value) || __builtin_add_overflow(value, d, &value))
            return std::nullopt;
    }
    return negative ? -value : value;
}

// Leading integer of a value as a text field reads it: blanks, a sign, digits; anything else ends it.
int leadingInt(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Bool:
        // Numbers and booleans are truncated toward zero: 5.9 gives 5, true gives 1.
        return static_cast<int>(value.toDouble());
    default:
        break;
    }
    const QString text = value.toString().trimmed();
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text.at(i) == QLatin1Char('-') || text.at(i) == QLatin1Char('+')))
        negative = text.at(i++) == QLatin1Char('-');
    qint64 n = 0;
    // Only ASCII digits count, and reading stops once the value reaches 1000000, so "+8abc" gives
    // 8 and "12345678" gives 1234567.
    for (; i < text.size() && text.at(i).isDigit() && text.at(i).unicode() < 128 && n < 1000000; ++i)
        n = n * 10 + (text.at(i).unicode() - '0');
    return static_cast<int>(negative ? -n : n);
}

QDateTime parseLocalMinute(const QString &text)
{
    return QDateTime::fromString(text, kLocalMinuteFormat);
}

} // namespace

bool Common::isBlankString(const QVariant &value)
{
    // Invalid and null values are blank; a value that cannot become text, such as a map, is not.
    if (!value.isValid() || value.isNull())
        return true;
    if (value.typeId() != QMetaType::QString && !value.canConvert<QString>())
        return false; // a dictionary or list is something, not blank text
    const QString text = value.toString();
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlankOrTab(text.at(begin)))
        ++begin;
    while (end > begin && isBlankOrTab(text.at(end - 1)))
        --end;
    return begin == end;
}

QString Common::getValueFromSlashSeperateString(const QString &text, bool valueType)
{
    if (text.isNull())
        return QString(QLatin1String(""));
    // Text without a slash comes back untrimmed. With one, valueType true picks the trimmed part
    // before the first slash and false the part after it: "A / B" gives "A" or "B".
    if (!text.contains(QLatin1Char('/')))
        return text;
    const QStringList parts = text.split(QLatin1Char('/'));
    return parts.at(valueType ? 0 : 1).trimmed();
}

QDateTime Common::getDateFromDotNetJSONString(const QString &text)
{
    if (text.isNull())
        return {};
    // Zone-less ISO text is read as local time before the .NET form is tried.
    const QDateTime local = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd'T'HH:mm:ss"));
    if (local.isValid())
        return local;

    QString plain = text;
    plain.remove(QLatin1Char('\\'));
    // Example: "\/Date(1000+0800)\/" loses its backslashes, then 1000 + 28800000 ms is taken as a
    // UTC instant and returned in local time.
    const QRegularExpressionMatch m = dateTextPattern().match(plain);
    if (!m.hasMatch())
        return {};
    const std::optional<qint64> ms = parseDigits(m.capturedView(1));
    if (!ms)
        return {};
    qint64 zoneMs = 0;
    if (m.hasCaptured(2)) {
        const qint64 sign = m.capturedView(2) == QLatin1String("-") ? -1 : 1;
        const std::optional<qint64> hours = parseDigits(m.capturedView(3));
        const std::optional<qint64> minutes = parseDigits(m.capturedView(4));
        if (!hours || !minutes)
            return {};
        // Added to the instant, not taken off: the service's own reading of its zone suffix.
        zoneMs = sign * (*hours * 3600 + *minutes * 60) * 1000;
    }
    qint64 total = 0;
    if (__builtin_add_overflow(*ms, zoneMs, &total))
        return {};
    const QDateTime date = QDateTime::fromMSecsSinceEpoch(total, Qt::UTC);
    return date.isValid() ? date.toLocalTime() : QDateTime();
}

// Shifts the instant eight hours forward and always writes the +0800 suffix, the reading the
// parser above applies in reverse: epoch 0 gives \/Date(28800000+0800)\/ with literal backslashes.
QString Common::getDotNetJSONStringFromNsDate(const QDateTime &date)
{
    if (!date.isValid())
        return {};
    // Whole milliseconds, counted in integers so no rounding slips in.
    const qint64 ms = date.toMSecsSinceEpoch() + qint64(28800) * 1000;
    return QStringLiteral("\\/Date(%1+0%2)\\/").arg(ms).arg(800);
}

QString Common::baseEncode(quint64 number, quint64 base)
{
    if (base < 2)
        return {};
    if (number == 0)
        return QStringLiteral("0");
    // Bases above 62, the alphabet's length, are clamped: 255 gives "FF" in base 16 and "47" in
    // base 100.
    const quint64 b = std::min<quint64>(base, 62);
    QString text;
    while (number > 0) {
        text.prepend(kAlphabet.at(static_cast<qsizetype>(number % b)));
        number /= b;
    }
    return text;
}

std::optional<quint64> Common::baseDecode(const QString &text, quint64 base)
{
    if (base < 2)
        return std::nullopt;
    const quint64 b = std::min<quint64>(base, 62);
    quint64 value = 0;
    for (QChar c : text) {
        // Letters are case-sensitive ("A" is 10, "a" is 36), and empty text gives 0.
        const qsizetype digit = kAlphabet.indexOf(c);
        if (digit < 0)
            return std::nullopt;
        value = value * b + static_cast<quint64>(digit); // wraps modulo 2^64
    }
    return value;
}

QVariant Common::getChildFromRoot(const QVariant &root, const QString &path)
{
    if (path.isNull())
        return root;
    QVariant node = root;
    // "a>b" looks up "a" in the root map or hash, then "b" in that; a missing key ends the walk
    // with an invalid value, and a step into anything but a map or hash returns invalid.
    for (const QString &key : path.split(QLatin1Char('>'))) {
        if (!node.isValid())
            break;
        if (node.typeId() == QMetaType::QVariantMap)
            node = node.toMap().value(key);
        else if (node.typeId() == QMetaType::QVariantHash)
            node = node.toHash().value(key);
        else
            return {};
    }
    return node;
}

QString Common::dateFormatToPEK(const QString &localTime, const QString &airport)
{
    // The table is read from the resources on every call.
    const std::optional<QVariant> root = PlistIO::readFile(QStringLiteral(":/timeZone.plist"));
    const QVariantMap table = root ? root->toMap() : QVariantMap();
    if (!root)
        qCWarning(lcStore) << "time-zone table missing from the resources";
    const QDateTime now = Clock::currentDateTime();
    const QString year = now.toLocalTime().toString(QStringLiteral("yyyy"));
    if (localTime.isNull())
        return {};

    // An entry keyed by airport plus the current year wins over one keyed by the airport alone.
    QVariant entry = table.value(airport + year);
    if (entry.typeId() != QMetaType::QVariantMap)
        entry = table.value(airport);
    const QDateTime local = parseLocalMinute(localTime);
    if (!local.isValid())
        return {};
    // Without a zone entry the local day comes back unchanged.
    if (entry.typeId() != QMetaType::QVariantMap)
        return local.toString(QStringLiteral("yyyy-MM-dd"));

    const QVariantMap zone = entry.toMap();
    int offset = leadingInt(zone.value(QStringLiteral("gmt_timezone")));
    const QString start = zone.value(QStringLiteral("startdate")).toString();
    if (!start.isEmpty()) {
        // The window is tested against the current time, not the time being converted.
        const QDateTime from = parseLocalMinute(start);
        const QDateTime until = parseLocalMinute(zone.value(QStringLiteral("enddate")).toString());
        if (from.isValid() && until.isValid() && now > from && now < until)
            offset = leadingInt(zone.value(QStringLiteral("dst_timezone")));
    }
    // Moves the time by 8 minus the airport's offset in hours: 20:00 at offset -5 goes 13 hours
    // forward, into the next day; at offset 8 the day is kept.
    return local.addSecs(qint64(8 - offset) * 3600).toString(QStringLiteral("yyyy-MM-dd"));
}
