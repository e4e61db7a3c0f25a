#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QByteArrayView>
#include <QJsonValue>
#include <QString>

#include <optional>

#include "sync/import/JsonReply.h"

// How the service's JSON values become the text stored in the store's TEXT columns.
namespace ImportText {

// A string as it is, a number in plain decimal notation (never an exponent), true/false as "1"/"0",
// null as "<null>", an array or object as its compact JSON text; a missing value (undefined) as "".
// Every text is storable: a character that no XML document can hold (a control character other than tab,
// line feed and carriage return, U+FFFE, U+FFFF, half of a surrogate pair) is left out, since the texts
// of the store reach the crew's records and the user defaults, which are property lists.
QString text(const QJsonValue &value);
// The same with every character as the reply has it: the reader's own text of a value.
QString rawText(const QJsonValue &value);
// The text of obj[key], or `missing` when the object has no such key.
QString text(const QJsonObject &obj, QLatin1StringView key, const QString &missing);
inline QString text(const QJsonObject &obj, QLatin1StringView key) { return text(obj, key, QStringLiteral("")); }

// The service's yes/no rule: true, a non-zero number, or a string whose first character after
// leading blanks, an optional sign and leading zeros is Y, y, T, t or 1-9.
bool readsAsTrue(const QJsonValue &value);
// The same for a value of the in-place reader.
bool readsAsTrue(const JsonReply::Value &value);

// An array's element texts joined with "/" in the reply's order; anything else gives "".
QString joined(const QJsonValue &value);

// A reply's UTF-8 text made storable as text() makes its texts: the text itself when it holds no character
// that an XML document cannot hold, else a copy without them handed to keep(QByteArray), which answers
// the view to use (its bytes must live as long as the text is used).
bool fitsInXml(QByteArrayView utf8);
QByteArray fittedToXml(QByteArrayView utf8);
template <class Keep> QByteArrayView storable(QByteArrayView utf8, Keep &&keep)
{
    return fitsInXml(utf8) ? utf8 : keep(fittedToXml(utf8));
}
// A reply's JSON text kept as text (the seat view) without the escapes (\u0007, \b, \uFFFF, a lone
// \uD800, ...) of the characters that no XML document can hold, so that whatever is later read from it is
// storable, and without such characters written as they are; everything else stays as the reply wrote it.
QString withoutUnstorableEscapes(const QString &reply);
// The same for a tree that goes into the user defaults: every text and key made storable.
QVariant storable(const QVariant &value);

// "<null>" becomes "".
QString nullCleared(const QString &s);
// Any text containing "null" becomes "" (catches "<null>" and "(null)").
QString nullWordCleared(const QString &s);
// Every apostrophe becomes one blank.
QString apostropheReplaced(QString s);

// True for the replies never read as JSON: nil, blank, or an "ERR..." text.
bool isBlankOrError(const QString &reply);
// The same for a reply kept as its UTF-8 bytes.
bool isBlankOrError(QByteArrayView reply);
inline bool isBlankOrError(const QByteArray &reply) { return isBlankOrError(QByteArrayView(reply)); }
// The JSON root of a reply, or nullopt when the reply is nil, blank, an "ERR..." text or does not parse.
// A whole number beyond 64 bits, which no JSON number here can hold, is the text of the digits the reply
// wrote (see exactValue).
std::optional<QJsonValue> parseReply(const QString &reply);
// A value of the in-place reader as QJsonDocument would hold it, except that a whole number beyond 64 bits
// is the text of its digits rather than a double rounded to 17 of them.
QJsonValue exactValue(const JsonReply::Value &value);
// The root as a non-empty array, or nullopt.
std::optional<QJsonArray> parseArrayReply(const QString &reply);
// The same rules with the in-place reader: true when doc now holds a non-empty root array.
bool scanArrayReply(QByteArrayView utf8, JsonReply &doc);
// A byte array made with room to spare is read in place (see JsonReply::parse).
bool scanArrayReply(const QByteArray &utf8, JsonReply &doc);
inline bool scanArrayReply(const QString &reply, JsonReply &doc)
{
    return !reply.isNull() && scanArrayReply(QByteArrayView(reply.toUtf8()), doc);
}

// True for nil, "", "[]" and texts beginning "ERR": the answers that mean "nothing to store".
bool isFailedReply(const QString &reply);
bool isFailedReply(QByteArrayView reply);
inline bool isFailedReply(const QByteArray &reply) { return isFailedReply(QByteArrayView(reply)); }

} // namespace ImportText
