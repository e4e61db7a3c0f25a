#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace XmlText {

// Text made safe for an XML element or attribute value: & < > " ' become entities, and a carriage return
// its character reference, so that a reader gets it back rather than a line feed. The one escaper of
// every request body the program writes (SOAP parameters, order sheets, seat-upgrade requests).
QString escaped(const QString &text);

// The UTF-8 bytes of a request body. A lone half of a surrogate pair, which UTF-8 has no form for, becomes a
// NUL rather than a replacement character: the body is then refused by fitsInXml instead of going out with
// the text changed.
QByteArray requestBytes(const QString &xml);

// True when the bytes are UTF-8 holding only characters that an XML document can hold: none of the control
// characters other than tab, line feed and carriage return, no U+FFFE or U+FFFF. HttpClient sends no XML body
// that is not: the service would refuse it as malformed, and again on every later try.
bool fitsInXml(QByteArrayView utf8);

} // namespace XmlText
