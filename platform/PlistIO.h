#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

// Property-list files as QVariant trees: dictionaries are QVariantMap, arrays QVariantList,
// integers qint64, reals double, booleans bool, dates QDateTime, data QByteArray.
namespace PlistIO {

// The root of an XML or binary property list, read whole; nullopt when the text is no property list, is
// damaged (XML that is not well-formed, one key twice in a dictionary, a key with a NUL), or is nested or
// would expand beyond what any file of this system holds.
std::optional<QVariant> parse(const QByteArray &bytes);
// XML text of a value; an empty array when the tree holds something a property list cannot store (a null
// value, a pointer, ...), a text that no XML document can hold (a control character other than tab, line
// feed and carriage return, U+FFFE, U+FFFF, half of a surrogate pair) or a date outside the years 1 to 9999.
// Dates are written in whole seconds, the milliseconds dropped.
QByteArray toXml(const QVariant &value);
// A binary property list of a value, every text kept as its UTF-16 code units (control characters, NULs, lone
// halves of surrogate pairs included); empty when the tree holds something a property list cannot store or
// the file would not be read back (a key with a NUL, nesting past the reader's cap).
QByteArray toBinary(const QVariant &value);

enum class Format {
    Xml,         // nothing is written when a text cannot be held by XML
    XmlOrBinary, // XML; binary when only that holds every text as it is
};

// True when every character of the text can stand in an XML document: none of the control characters other
// than tab, line feed and carriage return, no U+FFFE or U+FFFF and no lone half of a surrogate pair.
bool fitsInXml(QStringView text);
// The text without the characters fitsInXml refuses (each one left out, the rest unchanged): how a text
// from outside (a reply of the web service) is made storable.
QString fittedToXml(const QString &text);
// What toXml can write of a value: a dictionary entry whose key or value it cannot write, and an array
// element it cannot write, are left out, each named in *leftOut by its path of keys and indexes ("a/0/b");
// the rest stays as it was. Invalid when the value itself cannot be written.
QVariant writablePart(const QVariant &value, QStringList *leftOut);

std::optional<QVariant> readFile(const QString &path);
// Writes the property list atomically (a temporary file renamed over the old one), creating missing folders;
// owner-only permissions when ownerOnly. False when nothing was written.
bool writeFile(const QString &path, const QVariant &value, bool ownerOnly = false, Format format = Format::Xml);

} // namespace PlistIO
