#include "sync/import/ImportText.h"

#include "sync/import/JsonReply.h"
#include "platform/PlistIO.h"

#include <QJsonArray>
#include <QJsonObject>

#include <QJsonDocument>
#include <QLocale>

#include <cmath>

namespace ImportText {

static QString numberText(const QJsonValue &value)
{
    // An integer the parser kept exact (any 64-bit one) keeps every digit, also past the 17 a double holds.
    if (value.toVariant().typeId() == QMetaType::LongLong)
        return QString::number(value.toInteger());
    const double d = value.toDouble();
    if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 9.2e18) {
        // Whole numbers: exact 64-bit text (the parser keeps integers exact up to 2^63).
        const qint64 i = value.toInteger(qint64(d));
        return QString::number(i);
    }
    return QString::number(d, 'f', QLocale::FloatingPointShortest);
}

QString text(const QJsonValue &value)
{
    return PlistIO::fittedToXml(rawText(value));
}

QString rawText(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::String:
        return value.toString();
    case QJsonValue::Double:
        return numberText(value);
    case QJsonValue::Bool:
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case QJsonValue::Null:
        return QStringLiteral("<null>");
    case QJsonValue::Array:
        return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    case QJsonValue::Object:
        return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
    case QJsonValue::Undefined:
        break;
    }
    return QStringLiteral("");
}

QString text(const QJsonObject &obj, QLatin1StringView key, const QString &missing)
{
    const auto it = obj.constFind(key);
    if (it == obj.constEnd())
        return missing;
    return text(it.value());
}

static char16_t unit(QChar c)
{
    return c.unicode();
}

static char16_t unit(char c)
{
    return uchar(c);
}

// The text rule of readsAsTrue over UTF-16 or UTF-8 (every character it looks at is ASCII).
template <class Text> static bool textReadsAsTrue(const Text &s)
{
    qsizetype i = 0;
    const qsizetype n = s.size();
    auto at = [&s](qsizetype k) { return unit(s.at(k)); };
    while (i < n && (at(i) == u' ' || at(i) == u'\t' || at(i) == u'\n' || at(i) == u'\r'))
        ++i;
    if (i < n && (at(i) == u'+' || at(i) == u'-'))
        ++i;
    while (i < n && at(i) == u'0')
        ++i;
    if (i >= n)
        return false;
    const char16_t c = at(i);
    return c == u'Y' || c == u'y' || c == u'T' || c == u't' || (c >= u'1' && c <= u'9');
}

bool readsAsTrue(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::Bool:
        return value.toBool();
    case QJsonValue::Double:
        return value.toDouble() != 0.0;
    case QJsonValue::String:
        return textReadsAsTrue(value.toString());
    default:
        return false;
    }
}

bool readsAsTrue(const JsonReply::Value &value)
{
    switch (value.type()) {
    case JsonReply::Type::True:
        return true;
    case JsonReply::Type::String:
        // A UTF-8 byte from 0x80 is never one of the characters the rule looks for, as in UTF-16.
        return textReadsAsTrue(value.text());
    case JsonReply::Type::Number:
        return readsAsTrue(value.toJsonValue());
    default:
        return false;
    }
}

QString joined(const QJsonValue &value)
{
    if (!value.isArray())
        return QStringLiteral("");
    const QJsonArray a = value.toArray();
    QString out = QStringLiteral("");
    bool first = true;
    for (const QJsonValue &v : a) {
        if (!first)
            out += u'/';
        first = false;
        out += text(v);
    }
    return out;
}

bool fitsInXml(QByteArrayView utf8)
{
    // In valid UTF-8 (as every reply's texts are) the characters in question are the bytes below 0x20 and
    // the sequences EF BF BE and EF BF BF; a surrogate has no UTF-8 form.
    for (qsizetype i = 0; i < utf8.size(); ++i) {
        const uchar c = uchar(utf8.at(i));
        if (c < 0x20) {
            if (c != '\t' && c != '\n' && c != '\r')
                return false;
        } else if (c == 0xEF && i + 2 < utf8.size() && uchar(utf8.at(i + 1)) == 0xBF &&
                   (uchar(utf8.at(i + 2)) & 0xFE) == 0xBE) {
            return false;
        }
    }
    return true;
}

QByteArray fittedToXml(QByteArrayView utf8)
{
    QByteArray out;
    out.reserve(utf8.size());
    for (qsizetype i = 0; i < utf8.size(); ++i) {
        const uchar c = uchar(utf8.at(i));
        if (c < 0x20 && c != '\t' && c != '\n' && c != '\r')
            continue;
        if (c == 0xEF && i + 2 < utf8.size() && uchar(utf8.at(i + 1)) == 0xBF &&
            (uchar(utf8.at(i + 2)) & 0xFE) == 0xBE) {
            i += 2;
            continue;
        }
        out += char(c);
    }
    return out;
}

namespace
{
// The code unit of a "\uXXXX" escape starting at i (the backslash), or -1.
int escapedUnit(const QString &json, qsizetype i)
{
    if (i + 6 > json.size() || json.at(i + 1) != u'u')
        return -1;
    bool ok = false;
    const int unit = json.mid(i + 2, 4).toInt(&ok, 16);
    return ok ? unit : -1;
}
} // namespace

QString withoutUnstorableEscapes(const QString &reply)
{
    // Such a character written as it is, where a reader may take it, goes too.
    const QString json = PlistIO::fittedToXml(reply);
    if (!json.contains(u'\\'))
        return json;
    QString out;
    out.reserve(json.size());
    const qsizetype n = json.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = json.at(i);
        if (c != u'\\' || i + 1 >= n) {
            out += c;
            continue;
        }
        const QChar next = json.at(i + 1);
        if (next == u'b' || next == u'f') {
            ++i;
            continue;
        }
        const int unit = escapedUnit(json, i);
        if (unit < 0) {
            // Any other escape (an escaped backslash or quote among them) stays whole.
            out += c;
            out += next;
            ++i;
            continue;
        }
        bool keep = true;
        qsizetype length = 6;
        if (unit < 0x20)
            keep = unit == u'\t' || unit == u'\n' || unit == u'\r';
        else if (unit == 0xFFFE || unit == 0xFFFF || QChar::isLowSurrogate(char32_t(unit)))
            keep = false;
        else if (QChar::isHighSurrogate(char32_t(unit))) {
            const int low = i + 6 < n && json.at(i + 6) == u'\\' ? escapedUnit(json, i + 6) : -1;
            keep = low >= 0 && QChar::isLowSurrogate(char32_t(low));
            if (keep)
                length = 12;
        }
        if (keep)
            out += QStringView(json).mid(i, length);
        i += length - 1;
    }
    return out;
}

QVariant storable(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::QString:
        return PlistIO::fittedToXml(value.toString());
    case QMetaType::QVariantList:
    case QMetaType::QStringList: {
        QVariantList out;
        for (const QVariant &item : value.toList())
            out.append(storable(item));
        return out;
    }
    case QMetaType::QVariantMap:
    case QMetaType::QVariantHash: {
        // Two keys that differ only in such characters become one: the later in key order stays.
        QVariantMap out;
        const QVariantMap map = value.toMap();
        for (auto it = map.constBegin(); it != map.constEnd(); ++it)
            out.insert(PlistIO::fittedToXml(it.key()), storable(it.value()));
        return out;
    }
    default:
        return value;
    }
}

QString nullCleared(const QString &s)
{
    return s == QLatin1String("<null>") ? QStringLiteral("") : s;
}

QString nullWordCleared(const QString &s)
{
    return s.contains(QLatin1String("null")) ? QStringLiteral("") : s;
}

QString apostropheReplaced(QString s)
{
    s.replace(u'\'', u' ');
    return s;
}

bool isFailedReply(const QString &reply)
{
    return reply.isNull() || reply.isEmpty() || reply == QLatin1String("[]") || reply.startsWith(QLatin1String("ERR"));
}

bool isFailedReply(QByteArrayView reply)
{
    return reply.isNull() || reply.isEmpty() || reply == "[]" || reply.startsWith("ERR");
}

bool isBlankOrError(const QString &reply)
{
    return reply.isNull() || reply.trimmed().isEmpty() || reply.startsWith(QLatin1String("ERR"));
}

bool isBlankOrError(QByteArrayView reply)
{
    // QString::trimmed()'s blanks that a UTF-8 reply can start with are ASCII, or a JSON text is no JSON.
    return reply.isNull() || reply.trimmed().isEmpty() || reply.startsWith("ERR");
}

QJsonValue exactValue(const JsonReply::Value &value)
{
    switch (value.type()) {
    case JsonReply::Type::Number:
        return value.isWideInteger() ? QJsonValue(value.toString()) : value.toJsonValue();
    case JsonReply::Type::Array: {
        QJsonArray a;
        for (JsonReply::Value e = value.first(); !e.isUndefined(); e = e.next())
            a.append(exactValue(e));
        return a;
    }
    case JsonReply::Type::Object: {
        // In document order, so that a repeated key keeps its last value, as QJsonDocument does.
        QJsonObject o;
        for (JsonReply::Value m = value.first(); !m.isUndefined(); m = m.next())
            o.insert(m.keyString(), exactValue(m));
        return o;
    }
    default:
        return value.toJsonValue();
    }
}

std::optional<QJsonValue> parseReply(const QString &reply)
{
    if (isBlankOrError(reply))
        return std::nullopt;
    JsonReply doc;
    if (!doc.parse(reply))
        return std::nullopt;
    return exactValue(doc.root());
}

std::optional<QJsonArray> parseArrayReply(const QString &reply)
{
    auto root = parseReply(reply);
    if (!root || !root->isArray() || root->toArray().isEmpty())
        return std::nullopt;
    return root->toArray();
}

namespace
{

// Bytes: a view (read from a padded copy) or a byte array (read in place when it has room to spare).
template <class Bytes> bool scanArray(const Bytes &reply, JsonReply &doc)
{
    if (isBlankOrError(reply) || !doc.parse(reply))
        return false;
    return doc.root().isArray() && doc.root().size() > 0;
}

} // namespace

bool scanArrayReply(QByteArrayView reply, JsonReply &doc)
{
    return scanArray(reply, doc);
}

bool scanArrayReply(const QByteArray &reply, JsonReply &doc)
{
    return scanArray(reply, doc);
}

} // namespace ImportText
