/*
 * Answers the simulator's HTTP traffic: SOAP posts on the service paths, control requests under
 * /_sim, and everything else as portal pages. install wraps each handler in Connections::guarded
 * so a stop can refuse new work. handleSoap parses the envelope, takes the FailureMode set for the
 * operation (or for "*"), may wait in delay, then builds the reply in finish and logs it. m_mutex
 * guards the data, failure table, upload policy, request log and record counter. m_stopMutex with
 * m_stopped guards only the held count and the stopping flag, so a waiting request blocks no other
 * request's data access.
 */
#include "sim/server/SimServer.h"

#include "sim/server/Connections.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSaveFile>

#include <iconv.h>

#include <chrono>

namespace
{

const QString kDefaultNs = QStringLiteral("http://tempuri.org/");
// Past this count the oldest entries are dropped, so /_sim/requests returns at most the latest
// 2000.
constexpr int kMaxLoggedRequests = 2000;

// The size is passed explicitly, so an embedded NUL does not cut the text short.
QString q(const std::string &s)
{
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

std::string s(const QByteArray &b)
{
    return std::string(b.constData(), size_t(b.size()));
}

QByteArray toGbk(const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    // //TRANSLIT asks iconv to substitute for characters GBK lacks. If no converter can be opened,
    // the UTF-8 bytes are returned unchanged.
    iconv_t cd = iconv_open("GBK//TRANSLIT", "UTF-8");
    if (cd == iconv_t(-1))
        return utf8;
    QByteArray out;
    // Sized at two bytes per input byte plus some slack.
    out.resize(utf8.size() * 2 + 16);
    char *in = const_cast<char *>(utf8.constData());
    size_t inLeft = size_t(utf8.size());
    char *outPtr = out.data();
    size_t outLeft = size_t(out.size());
    iconv(cd, &in, &inLeft, &outPtr, &outLeft);
    iconv_close(cd);
    // Keeps only what iconv wrote: the buffer size minus the room it left.
    out.truncate(out.size() - qsizetype(outLeft));
    return out;
}

// JSON value written as XML: each key an element, an array as the element repeated.
QString jsonToXml(const QString &key, const QJsonValue &value)
{
    // An array has no wrapper of its own; each item repeats the key, e.g. key "Item" with [1,2]
    // gives <Item>1</Item><Item>2</Item>.
    if (value.isArray()) {
        QString xml;
        for (const auto &v : value.toArray())
            xml += jsonToXml(key, v);
        return xml;
    }
    QString inner;
    if (value.isObject()) {
        const QJsonObject obj = value.toObject();
        for (auto it = obj.begin(); it != obj.end(); ++it)
            inner += jsonToXml(it.key(), it.value());
    } else {
        // Scalars become text through QVariant and are escaped for XML, e.g. 5 gives "5".
        inner = SoapCodec::escaped(value.toVariant().toString());
    }
    // The top call passes an empty key, so {"A":{"B":1}} becomes <A><B>1</B></A> with nothing
    // around it.
    return key.isEmpty() ? inner : QStringLiteral("<%1>%2</%1>").arg(key, inner);
}

QJsonArray paramsJson(const SimParams &params)
{
    QJsonArray array;
    for (const auto &p : params)
        array.append(QJsonObject{{QStringLiteral("name"), p.first}, {QStringLiteral("value"), p.second}});
    return array;
}

bool acceptsGzip(const httplib::Request &req)
{
    const std::string ae = req.get_header_value("Accept-Encoding");
    // gzip counts only when br is not offered as well; the result only fills the replyGzip field
    // of the log entry.
    return ae.find("gzip") != std::string::npos && ae.find("br") == std::string::npos;
}

} // namespace

bool SimServer::init(const Options &options, QString *error)
{
    m_recordDir = options.recordDir;
    m_failures = options.failures;
    m_uploads = options.uploads;
    // An invalid or unset day falls back to the current date.
    m_data.setToday(options.today.isValid() ? options.today : QDate::currentDate());
    if (!m_data.load(options.dataDir)) {
        *error = QStringLiteral("the simulator data could not be loaded from %1")
                     .arg(options.dataDir.isEmpty() ? QStringLiteral("the built-in fixtures") : options.dataDir);
        return false;
    }
    // An empty record folder turns recording off; otherwise the folder is created up front so that
    // log can write into it.
    if (!m_recordDir.isEmpty() && !QDir().mkpath(m_recordDir)) {
        *error = QStringLiteral("cannot create the record folder %1").arg(m_recordDir);
        return false;
    }
    return true;
}

QStringList SimServer::flightLines()
{
    QMutexLocker lock(&m_mutex);
    return m_data.flightLines();
}

void SimServer::install(httplib::Server &server, const QString &scheme, Connections &connections)
{
    // Every route goes through guarded, so once stopping a request is answered 503 without
    // running. httplib tries routes in the order they are added, so the ".*" portal routes must
    // stay last to catch only what the others miss.
    const auto post = [&](const char *pattern, httplib::Server::Handler handler) {
        server.Post(pattern, connections.guarded(std::move(handler)));
    };
    const auto get = [&](const char *pattern, httplib::Server::Handler handler) {
        server.Get(pattern, connections.guarded(std::move(handler)));
    };
    // The outer lambda captures scheme by value because the handlers outlive this call.
    auto soap = [this, scheme](const QString &service) {
        return [this, service, scheme](const httplib::Request &req, httplib::Response &res) {
            handleSoap(req, res, service, scheme);
        };
    };
    post("/DCJsonECIF.asmx", soap(QStringLiteral("main")));
    // Both casings of the path are registered because route matching is case-sensitive.
    post("/dcjsonecif.asmx", soap(QStringLiteral("main")));
    post("/JGP/AirMeals/Service.asmx", soap(QStringLiteral("supplies")));
    post("/JGPV2/AirMeals/Service.asmx", soap(QStringLiteral("supplies")));
    post("/airvendservice/services/flightOrderReceive", soap(QStringLiteral("airvend")));
    post("/airvendservice/services/cabinQuery", soap(QStringLiteral("airvend")));

    post("/_sim/fail", [this](const httplib::Request &req, httplib::Response &res) {
        handleControl(req, res, QStringLiteral("fail"));
    });
    post("/_sim/uploads", [this](const httplib::Request &req, httplib::Response &res) {
        handleControl(req, res, QStringLiteral("uploads"));
    });
    post("/_sim/reset", [this](const httplib::Request &req, httplib::Response &res) {
        handleControl(req, res, QStringLiteral("reset"));
    });
    get("/_sim/requests", [this](const httplib::Request &req, httplib::Response &res) {
        handleControl(req, res, QStringLiteral("requests"));
    });
    get("/_sim/held", [this](const httplib::Request &, httplib::Response &res) {
        const std::lock_guard lock(m_stopMutex);
        res.set_content(std::to_string(m_held) + "\n", "text/plain");
    });

    auto portal = [this, scheme](const httplib::Request &req, httplib::Response &res) {
        handlePortal(req, res, scheme);
    };
    get(".*", portal);
    post(".*", portal);
}

// Marks the operations that get the upload policy's replies and that, when well-formed, are
// recorded to the folder.
bool SimServer::isUpload(const QString &service, const QString &operation)
{
    if (service == QLatin1String("main"))
        return operation.startsWith(QLatin1String("Submit"));
    if (service == QLatin1String("supplies"))
        return operation == QLatin1String("IF02");
    if (service == QLatin1String("airvend"))
        return operation == QLatin1String("receive");
    return false;
}

// Names are lowercased; when a name repeats, one value is kept, since insert replaces.
QJsonObject SimServer::headersOf(const httplib::Request &req)
{
    QJsonObject headers;
    for (const auto &h : req.headers)
        headers.insert(q(h.first).toLower(), q(h.second));
    return headers;
}

// The operation's own entry wins, then "*". With neither, value returns a default FailureMode,
// which means no failure.
FailureMode SimServer::modeFor(const QString &operation)
{
    QMutexLocker lock(&m_mutex);
    if (m_failures.contains(operation))
        return m_failures.value(operation);
    return m_failures.value(QStringLiteral("*"));
}

QString SimServer::normalReply(const SoapRequest &request, const QString &service, int *status)
{
    const QString op = request.operation;
    // The reply uses the request body's namespace, or tempuri when it has none.
    const QString ns = request.bodyNamespace.isEmpty() ? kDefaultNs : request.bodyNamespace;
    *status = 200;

    // Held to the end, covering both m_uploads and m_data.
    QMutexLocker lock(&m_mutex);
    if (service == QLatin1String("main") && isUpload(service, op)) {
        QString text;
        // SubmitFlightOrders and SubmitFfpShopOrders answer per order number found in the "input"
        // JSON parameter. SubmitMealList* gets the meal-list reply, and any other Submit* gets the
        // plain one.
        if (op == QLatin1String("SubmitFlightOrders") || op == QLatin1String("SubmitFfpShopOrders"))
            text = m_uploads.ordersReply(
                UploadPolicy::orderNumbersOfJson(request.paramMap().value(QStringLiteral("input"))));
        else if (op.startsWith(QLatin1String("SubmitMealList")))
            text = m_uploads.mealListReply();
        else
            text = m_uploads.plainReply();
        return SoapCodec::resultEnvelope(op, ns, text);
    }
    if (service == QLatin1String("supplies") && op == QLatin1String("IF02")) {
        return SoapCodec::responseEnvelope(op, ns,
                                           QStringLiteral("<IF02Result /><v_Code>%1</v_Code><v_Msg>%2</v_Msg>")
                                               .arg(m_uploads.if02Code())
                                               .arg(SoapCodec::escaped(m_uploads.if02Message())));
    }
    if (service == QLatin1String("airvend") && op == QLatin1String("receive")) {
        QString sheet;
        // All parameter values joined make the sheet from which order numbers are read.
        for (const auto &p : request.params)
            sheet += p.second;
        return SoapCodec::responseEnvelope(
            op, ns,
            QStringLiteral("<return xmlns=\"\">%1</return>")
                .arg(m_uploads.airvendReturnXml(UploadPolicy::orderNumbersOfXml(sheet))));
    }

    const QString answer = m_data.answer(op, request.paramMap(), service);
    // A null answer means the data knows no such operation for this service, so it is answered
    // with a 500 fault naming it.
    if (answer.isNull()) {
        *status = 500;
        return SoapCodec::faultEnvelope(
            QStringLiteral("Server did not recognize the value of HTTP Header SOAPAction: %1.").arg(op));
    }
    if (service == QLatin1String("airvend")) {
        // Only a JSON object is converted; an array or bad JSON yields an empty object and so an
        // empty <return>.
        const QJsonValue value = QJsonDocument::fromJson(answer.toUtf8()).object();
        return SoapCodec::responseEnvelope(
            op, ns, QStringLiteral("<return xmlns=\"\">%1</return>").arg(jsonToXml(QString(), value)));
    }
    return SoapCodec::resultEnvelope(op, ns, answer);
}

SimServer::Reply SimServer::finish(const SoapRequest &request, const QString &service, const FailureMode &mode)
{
    Reply reply;
    QString xml;
    // A malformed request gets a fault whatever the override says; the envelope and charset modes
    // still apply afterwards.
    if (!request.wellFormed) {
        reply.status = 500;
        xml = SoapCodec::faultEnvelope(QStringLiteral("Server was unable to read request. %1").arg(request.error));
    } else if (!mode.resultOverride.isNull()) {
        const QString ns = request.bodyNamespace.isEmpty() ? kDefaultNs : request.bodyNamespace;
        xml = SoapCodec::resultEnvelope(request.operation, ns, mode.resultOverride);
    } else {
        xml = normalReply(request, service, &reply.status);
    }
    // e.g. pad:2 with GetAppVersion inserts 2 × 1024 × 1024 = 2097152 blanks before
    // </GetAppVersionResult>. A reply without that element, such as a fault or an airvend reply,
    // is left as it was.
    if (mode.padMegabytes > 0) {
        // Blanks before the result element closes: the result text grows, its meaning (JSON) does not.
        const qsizetype close = xml.indexOf(QStringLiteral("</%1Result>").arg(request.operation));
        if (close > 0)
            xml.insert(close, QString(qsizetype(mode.padMegabytes) * 1024 * 1024, QLatin1Char(' ')));
    }

    // Applied after padding, so the fault and entitybomb modes discard the padding, while badxml
    // halves the padded text.
    switch (mode.envelope) {
    case FailureMode::Envelope::Normal:
        break;
    case FailureMode::Envelope::Http500:
        reply.status = 500;
        reply.contentType = "text/plain; charset=utf-8";
        // Returns before the charset step, so this body is always these plain bytes.
        reply.body = "Internal Server Error";
        return reply;
    case FailureMode::Envelope::Fault:
        reply.status = 500;
        xml = SoapCodec::faultEnvelope(QStringLiteral("Simulated fault"));
        break;
    case FailureMode::Envelope::FaultPrefix:
        reply.status = 500;
        xml = SoapCodec::faultEnvelope(QStringLiteral("Simulated fault"), QStringLiteral("s"));
        break;
    case FailureMode::Envelope::Fault12:
        reply.status = 500;
        reply.contentType = "application/soap+xml; charset=utf-8";
        xml = SoapCodec::fault12Envelope(QStringLiteral("Server was unable to process request. Simulated fault"));
        break;
    case FailureMode::Envelope::BadXml:
        // Keeps the first half of the characters, e.g. 300 of a 600-character envelope, which cuts
        // off the closing tags.
        xml = xml.left(xml.size() / 2);
        break;
    case FailureMode::Envelope::EmptyBody:
        xml.clear();
        break;
    case FailureMode::Envelope::EntityBomb: {
        // A few kilobytes that a parser expanding internal entities turns into hundreds of megabytes.
        const QString ref = QStringLiteral("&a;");
        // Entity a is 1000 x's, b is a referenced 1000 times, and the result uses b 500 times: 500
        // × 1000 × 1000 = 500,000,000 characters once expanded.
        const QString dtd = QStringLiteral("<!DOCTYPE soap:Envelope [<!ENTITY a \"%1\"><!ENTITY b \"%2\">]>")
                                .arg(QString(1000, QLatin1Char('x')), ref.repeated(1000));
        const QString ns = request.bodyNamespace.isEmpty() ? kDefaultNs : request.bodyNamespace;
        // The placeholder is swapped for the references afterwards, so resultEnvelope never sees
        // the '&' characters.
        xml = SoapCodec::resultEnvelope(request.operation, ns, QStringLiteral("@BOMB@"));
        xml.replace(QStringLiteral("@BOMB@"), QStringLiteral("&b;").repeated(500));
        // Placed right after the XML declaration's "?>", before the root element, where a document
        // type declaration must stand.
        xml.insert(xml.indexOf(QStringLiteral("?>")) + 2, dtd);
        break;
    }
    }

    // Runs last on the finished text. The XML declaration is rewritten to name the encoding of the
    // bytes, but only an exact lowercase encoding="utf-8" is replaced.
    switch (mode.charset) {
    case FailureMode::Charset::Utf8:
        reply.body = xml.toUtf8();
        break;
    case FailureMode::Charset::Latin1:
        xml.replace(QLatin1String("encoding=\"utf-8\""), QLatin1String("encoding=\"ISO-8859-1\""));
        reply.body = xml.toLatin1();
        // No charset in Content-Type, so the client must take the encoding from the XML
        // declaration.
        reply.contentType = "text/xml";
        break;
    case FailureMode::Charset::Gbk:
        xml.replace(QLatin1String("encoding=\"utf-8\""), QLatin1String("encoding=\"gbk\""));
        reply.body = toGbk(xml);
        reply.contentType = "text/xml; charset=gbk";
        break;
    }
    return reply;
}

bool SimServer::delay(std::chrono::seconds length)
{
    // Counted in m_held only while waiting; wait_for releases the lock during the wait. The result
    // is true when the full time passed and false when stop ended it. It is also false when
    // stopping was already set, because the predicate is checked before waiting.
    std::unique_lock lock(m_stopMutex);
    ++m_held;
    const bool waited = !m_stopped.wait_for(lock, length, [this] { return m_stopping; });
    --m_held;
    return waited;
}

void SimServer::stop()
{
    {
        const std::lock_guard lock(m_stopMutex);
        // Set under the lock, so a delay cannot check the predicate and then miss the notify;
        // notify_all wakes every held request at once.
        m_stopping = true;
    }
    m_stopped.notify_all();
}

void SimServer::handleSoap(const httplib::Request &req, httplib::Response &res, const QString &service,
                           const QString &scheme)
{
    const QByteArray body(req.body.data(), qsizetype(req.body.size()));
    // The operation comes from the body together with the SOAPAction header.
    const SoapRequest request = SoapCodec::parse(body, QByteArray::fromStdString(req.get_header_value("SOAPAction")));
    const FailureMode mode = modeFor(request.operation);
    // The wait holds no lock on m_mutex, so other requests keep being served meanwhile.
    if (mode.delaySeconds > 0 && !delay(std::chrono::seconds(mode.delaySeconds))) {
        // Going down, a server answers what it still holds as unavailable rather than as if the wait were over.
        res.status = 503;
        res.set_content(Connections::kStoppingText, "text/plain; charset=utf-8");
        return;
    }

    const Reply reply = finish(request, service, mode);
    res.status = reply.status;
    // The content type is Reply's default unless finish set another one.
    res.set_content(s(reply.body), reply.contentType.constData());

    QJsonObject entry{
        {QStringLiteral("scheme"), scheme},
        {QStringLiteral("service"), service},
        {QStringLiteral("path"), q(req.path)},
        {QStringLiteral("operation"), request.operation},
        {QStringLiteral("bodyOperation"), request.bodyOperation},
        {QStringLiteral("bodyNamespace"), request.bodyNamespace},
        {QStringLiteral("soapAction"), q(req.get_header_value("SOAPAction"))},
        {QStringLiteral("wellFormed"), request.wellFormed},
        {QStringLiteral("deviceSN"), request.deviceSN},
        {QStringLiteral("params"), paramsJson(request.params)},
        {QStringLiteral("headers"), headersOf(req)},
        {QStringLiteral("bodyBytes"), qint64(body.size())},
        {QStringLiteral("body"), QString::fromUtf8(body)},
        {QStringLiteral("replyStatus"), reply.status},
        {QStringLiteral("reply"), QString::fromUtf8(reply.body)},
        {QStringLiteral("replyGzip"), acceptsGzip(req) && !reply.body.isEmpty()},
    };
    // Recorded to the folder only when it is a well-formed upload. log takes m_mutex itself, so
    // none may be held here.
    log(entry, request.wellFormed && isUpload(service, request.operation));
}

void SimServer::handlePortal(const httplib::Request &req, httplib::Response &res, const QString &scheme)
{
    QMap<QString, QString> params;
    // QMap keeps one value per name, the last one inserted.
    for (const auto &p : req.params)
        params.insert(q(p.first), q(p.second));
    QMap<QString, QString> cookies;
    // Each pair splits at its first '=', and a pair with no '=' or no name is skipped, e.g. "a=1;
    // b=x=y" gives a=1 and b=x=y.
    for (const QString &c : q(req.get_header_value("Cookie")).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const qsizetype eq = c.indexOf(QLatin1Char('='));
        if (eq > 0)
            cookies.insert(c.left(eq).trimmed(), c.mid(eq + 1).trimmed());
    }
    SimPage page;
    {
        // Locked only around the data call; the reply and log entry are built without it.
        QMutexLocker lock(&m_mutex);
        page = m_data.portalPage(QByteArray::fromStdString(req.method), q(req.path), params, cookies);
    }
    res.status = page.status;
    for (const auto &h : page.headers)
        res.set_header(s(h.first).c_str(), s(h.second));
    res.set_content(s(page.body), page.contentType.constData());

    QJsonObject paramObj;
    for (auto it = params.begin(); it != params.end(); ++it)
        paramObj.insert(it.key(), it.value());
    // Portal entries carry the form, the body size and the status, but no body or reply text.
    QJsonObject entry{
        {QStringLiteral("scheme"), scheme},           {QStringLiteral("service"), QStringLiteral("portal")},
        {QStringLiteral("method"), q(req.method)},    {QStringLiteral("path"), q(req.path)},
        {QStringLiteral("operation"), q(req.path)},   {QStringLiteral("form"), paramObj},
        {QStringLiteral("headers"), headersOf(req)},  {QStringLiteral("bodyBytes"), qint64(req.body.size())},
        {QStringLiteral("replyStatus"), page.status},
    };
    log(entry, false);
}

void SimServer::handleControl(const httplib::Request &req, httplib::Response &res, const QString &what)
{
    const QString body = q(req.body).trimmed();
    // Held for the whole control request, including the file removal on reset.
    QMutexLocker lock(&m_mutex);
    if (what == QLatin1String("requests")) {
        res.set_content(s(QJsonDocument(m_requests).toJson(QJsonDocument::Compact)), "application/json; charset=utf-8");
        return;
    }
    if (what == QLatin1String("reset")) {
        // m_seq is left alone, so log sequence numbers keep rising across resets.
        m_failures.clear();
        m_uploads = UploadPolicy();
        m_requests = QJsonArray();
        // The recorded uploads go too, so each test starts from an empty record folder. Only the
        // simulator's own files ("000001-Operation.json") are removed.
        if (!m_recordDir.isEmpty()) {
            // e.g. "000001-SubmitFlightOrders.json" is removed; any other .json file in the folder
            // is kept.
            static const QRegularExpression own(QStringLiteral("^[0-9]{6}-[A-Za-z0-9_]*\\.json$"));
            QDir dir(m_recordDir);
            for (const QString &name : dir.entryList({QStringLiteral("*.json")}, QDir::Files))
                if (own.match(name).hasMatch())
                    dir.remove(name);
        }
        m_recordSeq = 0;
        res.set_content("ok\n", "text/plain");
        return;
    }
    if (what == QLatin1String("uploads")) {
        bool ok = false;
        // On a bad text the old policy stays in force.
        const UploadPolicy policy = UploadPolicy::parse(body, &ok);
        if (!ok) {
            res.status = 400;
            res.set_content(s(QStringLiteral("unknown upload policy: %1\n").arg(body).toUtf8()),
                            "text/plain; charset=utf-8");
            return;
        }
        m_uploads = policy;
        res.set_content("ok\n", "text/plain");
        return;
    }
    // fail: one "OP=MODE" per line
    for (const QString &line : body.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // Rejects a line with no '=' or with nothing before it.
        bool ok = eq > 0;
        QString error = QStringLiteral("expected OP=MODE");
        const FailureMode mode = ok ? FailureMode::parse(line.mid(eq + 1), &ok, &error) : FailureMode();
        if (!ok) {
            res.status = 400;
            res.set_content(s((error + QLatin1Char('\n')).toUtf8()), "text/plain; charset=utf-8");
            return;
        }
        const QString op = line.left(eq).trimmed();
        // "none" removes the entry, so the "*" default applies to the operation again.
        if (mode.isNone())
            m_failures.remove(op);
        else
            m_failures.insert(op, mode);
    }
    res.set_content("ok\n", "text/plain");
}

void SimServer::log(QJsonObject entry, bool upload)
{
    QMutexLocker lock(&m_mutex);
    // m_recordSeq numbers only recorded uploads and restarts at 0 on reset, in step with the files
    // that reset removes.
    entry.insert(QStringLiteral("seq"), ++m_seq);
    entry.insert(QStringLiteral("receivedAt"), QDateTime::currentDateTime().toString(Qt::ISODateWithMs));
    m_requests.append(entry);
    while (m_requests.size() > kMaxLoggedRequests)
        m_requests.removeFirst();

    if (!upload || m_recordDir.isEmpty())
        return;
    QJsonObject record;
    record.insert(QStringLiteral("seq"), ++m_recordSeq);
    for (const char *key : {"service", "path", "operation", "soapAction", "params", "reply", "receivedAt"})
        record.insert(QLatin1String(key), entry.value(QLatin1String(key)));
    QString op = entry.value(QStringLiteral("operation")).toString();
    // Only letters, digits and '_' remain, e.g. seq 7 of SubmitFlightOrders gives
    // "000007-SubmitFlightOrders.json", which matches the pattern reset removes.
    op.remove(QRegularExpression(QStringLiteral("[^A-Za-z0-9_]")));
    QSaveFile file(
        QDir(m_recordDir).filePath(QStringLiteral("%1-%2.json").arg(m_recordSeq, 6, 10, QLatin1Char('0')).arg(op)));
    // QSaveFile replaces the file only on commit; if open fails the record is dropped without
    // error.
    if (file.open(QIODevice::WriteOnly)) {
        file.write(QJsonDocument(record).toJson(QJsonDocument::Indented));
        file.commit();
    }
}
