#include "sync/soap/XmlText.h"

#include "sync/import/ImportText.h"

#include <QStringEncoder>

namespace XmlText {

QString escaped(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '&':
            out += QLatin1String("&amp;");
            break;
        case '<':
            out += QLatin1String("&lt;");
            break;
        case '>':
            out += QLatin1String("&gt;");
            break;
        case '"':
            out += QLatin1String("&quot;");
            break;
        case '\'':
            out += QLatin1String("&apos;");
            break;
        case '\r':
            // Written as itself it would reach the reader as a line feed (XML's end-of-line handling).
            out += QLatin1String("&#13;");
            break;
        default:
            out += c;
        }
    }
    return out;
}

QByteArray requestBytes(const QString &xml)
{
    // Stateless: a half at the very end is written too, not kept back for text that never comes.
    QStringEncoder encoder(QStringEncoder::Utf8,
                           QStringEncoder::Flag::ConvertInvalidToNull | QStringEncoder::Flag::Stateless);
    return encoder.encode(xml);
}

bool fitsInXml(QByteArrayView utf8)
{
    // A reply's texts are judged by the same scan, which takes valid UTF-8 for granted.
    return utf8.isValidUtf8() && ImportText::fitsInXml(utf8);
}

} // namespace XmlText
