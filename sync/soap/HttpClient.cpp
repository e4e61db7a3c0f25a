#include "sync/soap/HttpClient.h"

#include "sync/soap/ServiceSettings.h"
#include "sync/soap/XmlText.h"
#include "platform/Logging.h"

#include <QCoreApplication>
#include <QMutex>
#include <QMultiHash>
#include <QFile>
#include <QLocale>
#include <QMetaObject>
#include <QPointer>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QSysInfo>
#include <QThreadPool>

#include <curl/curl.h>
#include <iconv.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <cerrno>
#include <mutex>

namespace
{

void ensureCurlReady()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct BodySink {
    QByteArray *body = nullptr;
    bool overflow = false;
};

size_t appendBody(char *data, size_t size, size_t count, void *userdata)
{
    auto *sink = static_cast<BodySink *>(userdata);
    const auto n = qsizetype(size * count);
    // Answering less than was handed over makes libcurl abort the transfer with a write error.
    if (sink->body->size() + n > HttpClient::kMaxReplyBytes) {
        sink->overflow = true;
        return 0;
    }
    sink->body->append(data, n);
    return size * count;
}

// Idle transfer handles, kept per extra CA file. A handle keeps its open connections (keep-alive), its
// TLS sessions and its loaded certificate store between requests, so a synchronisation's requests do not
// each pay a new connection, handshake and store load; every certificate is still checked on every new
// connection. A handle serves one request at a time: it is taken out while in use.
class HandlePool
{
public:
    CURL *take(const QString &caFile)
    {
        {
            QMutexLocker lock(&m_mutex);
            const auto it = m_idle.find(caFile);
            if (it != m_idle.end()) {
                CURL *h = it.value();
                m_idle.erase(it);
                curl_easy_reset(h);
                return h;
            }
        }
        return curl_easy_init();
    }
    void give(const QString &caFile, CURL *h)
    {
        QMutexLocker lock(&m_mutex);
        if (m_idle.size() >= kMaxIdle) {
            curl_easy_cleanup(h);
            return;
        }
        m_idle.insert(caFile, h);
    }

private:
    static constexpr int kMaxIdle = 8;
    QMutex m_mutex;
    QMultiHash<QString, CURL *> m_idle;
};

// Never destroyed: at exit the TLS library may already be gone, and the process ends the connections.
HandlePool &handlePool()
{
    static auto *pool = new HandlePool;
    return *pool;
}

// Adds the extra CAs to the store that already holds the system's.
CURLcode addExtraCas(CURL *, void *sslctx, void *parm)
{
    const auto *pem = static_cast<const QByteArray *>(parm);
    X509_STORE *store = SSL_CTX_get_cert_store(static_cast<SSL_CTX *>(sslctx));
    BIO *bio = BIO_new_mem_buf(pem->constData(), int(pem->size()));
    if (!bio)
        return CURLE_OUT_OF_MEMORY;
    while (X509 *cert = PEM_read_bio_X509(bio, nullptr, nullptr, nullptr)) {
        X509_STORE_add_cert(store, cert);
        X509_free(cert);
    }
    ERR_clear_error(); // the loop ends on "no start line"
    BIO_free(bio);
    return CURLE_OK;
}

QString readTrimmed(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(f.readAll()).trimmed();
}

QString modelOfMachine()
{
    QString model = readTrimmed(QStringLiteral("/sys/class/dmi/id/product_name"));
    if (model.isEmpty())
        model = QSysInfo::currentCpuArchitecture();
    return model;
}

QByteArray charsetOf(const QByteArray &contentType)
{
    static const QRegularExpression re(QStringLiteral("charset\\s*=\\s*\"?([^\";\\s]+)"),
                                       QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(QString::fromLatin1(contentType));
    return m.hasMatch() ? m.captured(1).toLower().toLatin1() : QByteArray();
}

// Conversion through iconv for the character sets Qt itself does not know (GBK, GB18030, Big5 ...),
// straight to UTF-8.
std::optional<QByteArray> iconvToUtf8(const QByteArray &body, const QByteArray &charset)
{
    iconv_t cd = iconv_open("UTF-8", charset.constData());
    if (cd == iconv_t(-1))
        return std::nullopt;
    QByteArray out;
    out.resize(body.size() * 4 + 16);
    char *in = const_cast<char *>(body.constData());
    size_t inLeft = size_t(body.size());
    char *outPtr = out.data();
    size_t outLeft = size_t(out.size());
    while (inLeft > 0) {
        if (iconv(cd, &in, &inLeft, &outPtr, &outLeft) != size_t(-1))
            continue;
        if (errno == EILSEQ || errno == EINVAL) {
            // An undecodable byte becomes U+FFFD, as the UTF-8 decoder does.
            if (outLeft < 3)
                break;
            memcpy(outPtr, "\xEF\xBF\xBD", 3);
            outPtr += 3;
            outLeft -= 3;
            ++in;
            --inLeft;
        } else {
            break;
        }
    }
    iconv_close(cd);
    out.truncate(out.size() - qsizetype(outLeft));
    return out;
}

bool isLatin1(const QByteArray &charset)
{
    return charset.isEmpty() || charset == "iso-8859-1" || charset == "latin1" || charset == "iso8859-1";
}

bool isUtf8(const QByteArray &charset)
{
    return charset == "utf-8" || charset == "utf8";
}

// ISO-8859-1 to UTF-8: every byte is its own code point.
QByteArray latin1ToUtf8(const QByteArray &body)
{
    qsizetype high = 0;
    for (const char c : body)
        high += uchar(c) >= 0x80 ? 1 : 0;
    if (high == 0)
        return body;
    QByteArray out(body.size() + high, Qt::Uninitialized);
    char *o = out.data();
    for (const char c : body) {
        const uchar b = uchar(c);
        if (b < 0x80) {
            *o++ = char(b);
        } else {
            *o++ = char(0xc0 | (b >> 6));
            *o++ = char(0x80 | (b & 0x3f));
        }
    }
    return out;
}

bool hasXmlBody(const HttpRequest &request)
{
    for (const auto &h : request.headers) {
        if (h.first.compare("Content-Type", Qt::CaseInsensitive) == 0)
            return h.second.toLower().contains("xml");
    }
    return false;
}

} // namespace

QString HttpResponse::text() const
{
    if (!received)
        return QString();
    QString t = HttpClient::decodeText(body, contentType);
    if (t.isNull())
        t = QLatin1String("");
    return t;
}

QByteArray HttpResponse::utf8() const
{
    if (!received)
        return QByteArray();
    QByteArray t = HttpClient::decodeUtf8(body, contentType);
    if (t.isNull())
        t = QByteArray("");
    return t;
}

QString HttpClient::decodeText(const QByteArray &body, const QByteArray &contentType)
{
    const QByteArray charset = charsetOf(contentType);
    if (isLatin1(charset))
        return QString::fromLatin1(body);
    if (isUtf8(charset))
        return QString::fromUtf8(body);
    if (auto enc = QStringConverter::encodingForName(charset.constData())) {
        QStringDecoder decoder(*enc);
        return decoder.decode(body);
    }
    if (auto s = iconvToUtf8(body, charset))
        return QString::fromUtf8(*s);
    qCWarning(lcSync) << "unknown reply charset" << charset << "read as ISO-8859-1";
    return QString::fromLatin1(body);
}

QByteArray HttpClient::decodeUtf8(const QByteArray &body, const QByteArray &contentType)
{
    const QByteArray charset = charsetOf(contentType);
    if (isLatin1(charset))
        return latin1ToUtf8(body);
    if (isUtf8(charset)) {
        // The bytes as they came; only a broken sequence costs a pass that makes it U+FFFD, as decodeText does.
        return QByteArrayView(body).isValidUtf8() ? body : QString::fromUtf8(body).toUtf8();
    }
    // The UTF-16 and UTF-32 sets Qt decodes itself are rare enough to go through a QString.
    if (auto enc = QStringConverter::encodingForName(charset.constData())) {
        QStringDecoder decoder(*enc);
        return QString(decoder.decode(body)).toUtf8();
    }
    if (auto s = iconvToUtf8(body, charset))
        return *s;
    qCWarning(lcSync) << "unknown reply charset" << charset << "read as ISO-8859-1";
    return latin1ToUtf8(body);
}

QString HttpClient::deviceModel()
{
    return modelOfMachine();
}

QString HttpClient::makerDomainPrefix()
{
    return QStringLiteral("com.orvan.");
}

QString HttpClient::userAgentString(const QString &bundleId, const QString &bundleName, const QString &shortVersion,
                                    const QString &buildVersion, const QString &model, const QString &systemName,
                                    const QString &systemVersion, const QString &locale)
{
    QString appName;
    if (!bundleId.isEmpty())
        appName = QString(bundleId).remove(makerDomainPrefix());
    else if (!bundleName.isEmpty())
        appName = bundleName;
    else
        return QString();

    QString version;
    if (!shortVersion.isEmpty() && !buildVersion.isEmpty())
        version =
            shortVersion == buildVersion ? shortVersion : QStringLiteral("%1 rv:%2").arg(shortVersion, buildVersion);
    else
        version = shortVersion.isEmpty() ? buildVersion : shortVersion;

    return QStringLiteral("%1 %2 (%3; %4 %5; %6)").arg(appName, version, model, systemName, systemVersion, locale);
}

QString HttpClient::defaultUserAgentString()
{
    return userAgentString(QStringLiteral(VAKO_BUNDLE_ID), QStringLiteral(VAKO_BUNDLE_NAME),
                           QStringLiteral(VAKO_SHORT_VERSION), QStringLiteral(VAKO_BUILD_VERSION), deviceModel(),
                           QSysInfo::productType(), QSysInfo::productVersion(), QLocale::system().name());
}

HttpResponse HttpClient::send(const HttpRequest &request)
{
    HttpResponse response;
    // Every request of every service passes here, so here no XML body goes out that the service cannot read
    // whatever record text went into it: it fails as a request without a reply does.
    if (hasXmlBody(request) && !XmlText::fitsInXml(request.body)) {
        response.error = QStringLiteral("not sent: the XML body holds a character that XML cannot hold");
        qCWarning(lcSync) << "request not sent, its XML body holds a character that XML cannot hold:" << request.url;
        return response;
    }
    ensureCurlReady();
    const QString caFile = request.extraCaFile.isNull() ? ServiceSettings::extraCaFile() : request.extraCaFile;
    CURL *curl = handlePool().take(caFile);
    if (!curl) {
        response.error = QStringLiteral("curl_easy_init failed");
        return response;
    }

    const QByteArray url = request.url.toUtf8();
    curl_easy_setopt(curl, CURLOPT_URL, url.constData());
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, long(request.timeoutMs));
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, long(request.timeoutMs));
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    // The system's CAs from its bundle file only, not also from the hashed folder the library may be
    // built to search: only a store read from a file is cached for the handle's later connections,
    // instead of being read again (tens of ms) for every new connection.
    curl_easy_setopt(curl, CURLOPT_CAPATH, nullptr);
    curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "gzip");
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, appendBody);
    BodySink sink{&response.body};
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
    // A reply announcing more than the cap is refused at its headers, before any of its body is read.
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(kMaxReplyBytes));

    const QByteArray method = request.method.toUpper();
    if (method == "POST") {
        curl_easy_setopt(curl, CURLOPT_POST, 1L);
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.constData());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(request.body.size()));
    } else if (method != "GET") {
        curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, method.constData());
        if (!request.body.isEmpty()) {
            curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.constData());
            curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(request.body.size()));
        }
    }

    // Direct unless a proxy is given: the environment's proxy variables are not ours to follow.
    const QByteArray proxyHost = request.proxyHost.toUtf8();
    const QByteArray proxyUser = request.proxyUserName.toUtf8();
    const QByteArray proxyPass = request.proxyPassword.toUtf8();
    if (!request.proxyHost.isEmpty()) {
        curl_easy_setopt(curl, CURLOPT_PROXY, proxyHost.constData());
        curl_easy_setopt(curl, CURLOPT_PROXYPORT, long(request.proxyPort));
        if (!request.proxyUserName.isEmpty())
            curl_easy_setopt(curl, CURLOPT_PROXYUSERNAME, proxyUser.constData());
        if (!request.proxyPassword.isEmpty())
            curl_easy_setopt(curl, CURLOPT_PROXYPASSWORD, proxyPass.constData());
    } else {
        curl_easy_setopt(curl, CURLOPT_PROXY, "");
    }

    QByteArray extraCas;
    if (!caFile.isEmpty()) {
        QFile f(caFile);
        if (f.open(QIODevice::ReadOnly)) {
            extraCas = f.readAll();
            // The handles of one CA file keep their own cached store, with these CAs added to it.
            curl_easy_setopt(curl, CURLOPT_SSL_CTX_FUNCTION, addExtraCas);
            curl_easy_setopt(curl, CURLOPT_SSL_CTX_DATA, &extraCas);
        } else {
            qCWarning(lcSync) << "extra CA file cannot be read:" << caFile;
        }
    }

    struct curl_slist *headers = nullptr;
    bool hasUserAgent = false;
    for (const auto &h : request.headers) {
        if (h.first.compare("User-Agent", Qt::CaseInsensitive) == 0)
            hasUserAgent = true;
        // "Name: " with nothing after it tells libcurl to drop the header; "Name;" sends it empty.
        const QByteArray line = h.second.isEmpty() ? h.first + ';' : h.first + ": " + h.second;
        headers = curl_slist_append(headers, line.constData());
    }
    if (!hasUserAgent) {
        const QString ua = defaultUserAgentString();
        if (!ua.isNull())
            headers = curl_slist_append(headers, QByteArray("User-Agent: " + ua.toUtf8()).constData());
    }
    // No "Expect: 100-continue" round trip before large bodies.
    headers = curl_slist_append(headers, "Expect:");
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);

    char errorBuffer[CURL_ERROR_SIZE] = {0};
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);

    const CURLcode rc = curl_easy_perform(curl);
    if (rc == CURLE_OK) {
        long status = 0;
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
        char *ct = nullptr;
        curl_easy_getinfo(curl, CURLINFO_CONTENT_TYPE, &ct);
        response.received = true;
        response.bytesRead = response.body.size();
        response.status = int(status);
        response.contentType = ct ? QByteArray(ct) : QByteArray();
    } else {
        response.bytesRead = response.body.size();
        response.tooLarge = rc == CURLE_FILESIZE_EXCEEDED || sink.overflow;
        response.body.clear();
        response.error = QString::fromUtf8(errorBuffer[0] ? errorBuffer : curl_easy_strerror(rc));
        qCInfo(lcSync) << "request failed:" << request.url << response.error;
    }
    curl_slist_free_all(headers);
    // Options point at this call's buffers: they are cleared before the handle goes back.
    curl_easy_reset(curl);
    if (rc == CURLE_OK)
        handlePool().give(caFile, curl);
    else
        curl_easy_cleanup(curl);
    return response;
}

void HttpClient::sendAsync(const HttpRequest &request, QObject *context, std::function<void(const HttpResponse &)> done)
{
    QPointer<QObject> guard(context);
    QThreadPool::globalInstance()->start([request, guard, done = std::move(done)] {
        HttpResponse response = send(request);
        QCoreApplication *app = QCoreApplication::instance();
        if (!app || !done)
            return;
        // Posted to the application object, which outlives every context; the context is checked there.
        QMetaObject::invokeMethod(
            app,
            [guard, done, response] {
                if (guard)
                    done(response);
            },
            Qt::QueuedConnection);
    });
}
