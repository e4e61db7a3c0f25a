#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <functional>

class QObject;

struct HttpRequest {
    QString url;
    QByteArray method = "POST";
    // Sent as given; a header with an empty value is sent empty.
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;
    qint64 timeoutMs = 10000;
    // The proxy is used only when proxyHost is set; user name and password only when not empty.
    QString proxyHost;
    quint32 proxyPort = 0;
    QString proxyUserName;
    QString proxyPassword;
    // PEM file of extra CAs trusted beside the system's; a null string takes the service setting.
    QString extraCaFile;
};

struct HttpResponse {
    // False when no reply arrived (no connection, refused certificate, time-out).
    bool received = false;
    int status = 0;
    QByteArray contentType;
    // The body as it arrived, already inflated when it was gzip-compressed.
    QByteArray body;
    QString error;
    // The reply was refused for its size: announced (Content-Length) or read past kMaxReplyBytes.
    bool tooLarge = false;
    // Body bytes taken in (after inflation) before the transfer ended, also when it was abandoned.
    qsizetype bytesRead = 0;

    // The body as text in the character set its Content-Type names (ISO-8859-1 when none);
    // a null string when no reply arrived.
    QString text() const;
    // The same text as UTF-8 bytes, converted once (a UTF-8 body is handed on as it is); null when no
    // reply arrived.
    QByteArray utf8() const;
};

// The HTTP client of every outside service: certificates validated against the system CAs plus an
// optional extra CA file, "Accept-Encoding: gzip" with automatic inflation, and the User-Agent below
// on every request without one of its own. Replies are read whatever their status.
class HttpClient
{
public:
    // Blocks the calling thread until the reply or the time-out. A body sent as XML (a Content-Type naming xml)
    // that is not UTF-8 holding only what XML can hold (XmlText::fitsInXml) is not sent: no reply, and error
    // says why.
    static HttpResponse send(const HttpRequest &request);
    // Runs send() on a pool thread and hands the response to done on the main thread;
    // done is dropped when context is gone by then.
    static void sendAsync(const HttpRequest &request, QObject *context, std::function<void(const HttpResponse &)> done);

    // The largest reply body read (after inflation), far above the largest real manifest; a longer one
    // ends the transfer and the request fails, and one announced longer is refused before its body.
    static constexpr qsizetype kMaxReplyBytes = qsizetype(64) * 1024 * 1024;

    // "name version (model; system version; locale)" of this application and machine;
    // a null string when no application name can be found.
    static QString defaultUserAgentString();
    // The same text from explicit parts (empty parts count as absent).
    static QString userAgentString(const QString &bundleId, const QString &bundleName, const QString &shortVersion,
                                   const QString &buildVersion, const QString &model, const QString &systemName,
                                   const QString &systemVersion, const QString &locale);
    // The machine's model as the user agent names it (the firmware's product name, else the CPU architecture).
    static QString deviceModel();
    // The maker's reverse-domain prefix taken off the bundle identifier to name the application.
    static QString makerDomainPrefix();

    // Decodes a body by the charset parameter of a Content-Type value (ISO-8859-1 when none or unknown).
    static QString decodeText(const QByteArray &body, const QByteArray &contentType);
    // The same text as UTF-8: decodeText(body, contentType).toUtf8() without the pass through UTF-16.
    static QByteArray decodeUtf8(const QByteArray &body, const QByteArray &contentType);
};
