#pragma once

#include <QString>

namespace XmlText {

// Text made safe for an XML element or attribute value: & < > " ' become entities. The one escaper of
// every request body the program writes (SOAP parameters, order sheets, seat-upgrade requests).
QString escaped(const QString &text);

} // namespace XmlText
