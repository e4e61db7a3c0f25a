#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>

#include <optional>

// Small conversions shared by screens and forms. Class operations only; nothing is kept between
// calls except the compiled date-text pattern.
class Common
{
public:
    Common() = delete;

    // YES for an invalid or null value (nil, the JSON reader's null) and for text that is empty
    // once blanks and tabs are trimmed from both ends (line breaks are not trimmed).
    static bool isBlankString(const QVariant &value);

    // One side of "code / text": valueType true the part before the first "/", false the part
    // after it (up to a second "/"), trimmed of white space and line breaks. Text without "/" comes
    // back unchanged; a null text answers "".
    static QString getValueFromSlashSeperateString(const QString &text, bool valueType);

    // A local "yyyy-MM-ddTHH:mm:ss", or the web service's "\/Date(ms[+-hhmm])\/" (backslashes
    // optional, any case). The zone is added to the instant, as the service expects. Invalid for
    // text that is neither.
    static QDateTime getDateFromDotNetJSONString(const QString &text);
    // "\/Date(<ms>+0800)\/" of the instant with eight hours added, backslashes included, as the
    // service reads it. Null for an invalid date.
    static QString getDotNetJSONStringFromNsDate(const QDateTime &date);

    // Digits "0-9A-Za-z" (values 0 to 61); bases above 62 count as 62. A base below 2 answers
    // null / nullopt. baseDecode wraps modulo 2^64, does not check digits against the base, and
    // answers nullopt for a character outside the 62 symbols.
    static QString baseEncode(quint64 number, quint64 base);
    static std::optional<quint64> baseDecode(const QString &text, quint64 base);

    // Follows a ">"-separated path of dictionary keys from root; invalid when a key is missing or
    // a step meets something that is not a dictionary. A null path answers root.
    static QVariant getChildFromRoot(const QVariant &root, const QString &path);

    // The Beijing date "yyyy-MM-dd" of a local time "yyyy-MM-dd HH:mm" at the airport, through the
    // resource ":/timeZone.plist" (entry "<airport><year>" before "<airport>"; summer time decided
    // by the current time). An airport without entry answers the date part unconverted; null for
    // a null or unreadable time.
    static QString dateFormatToPEK(const QString &localTime, const QString &airport);
};
