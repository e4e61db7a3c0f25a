#include "sync/soap/XmlText.h"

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
    if (!utf8.isValidUtf8())
        return false;
    // In valid UTF-8 the characters in question are the bytes below 0x20 and the sequences EF BF BE and EF BF BF.
    const qsizetype n = utf8.size();
    const char *bytes = utf8.data();
    for (qsizetype i = 0; i < n; ++i) {
        const uchar c = uchar(bytes[i]);
        if (c < 0x20) {
            if (c != '\t' && c != '\n' && c != '\r')
                return false;
        } else if (c == 0xEF && i + 2 < n && uchar(bytes[i + 1]) == 0xBF && (uchar(bytes[i + 2]) & 0xFE) == 0xBE) {
            return false;
        }
    }
    return true;
}

} // namespace XmlText
