#include "sync/soap/SOAPObject.h"

#include "sync/import/JsonReply.h"
#include "sync/soap/XmlText.h"

#include "sync/soap/HttpClient.h"
#include "sync/soap/ServiceSettings.h"
#include "platform/Logging.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cstring>
#include <memory>
#include <mutex>

namespace
{

const char kEnvelopeNs[] = "http://schemas.xmlsoap.org/soap/envelope/";
const char kEnvelope12Ns[] = "http://www.w3.org/2003/05/soap-envelope";

struct DocDeleter {
    void operator()(xmlDoc *doc) const { xmlFreeDoc(doc); }
};
using DocPtr = std::unique_ptr<xmlDoc, DocDeleter>;

// The parser takes the reply's bytes in pieces, as from a stream: it then holds a small window of them
// rather than a whole second copy of a reply that runs to megabytes.
struct ReplyBytes {
    const char *next;
    qsizetype left;
};

int readReplyBytes(void *context, char *buffer, int len)
{
    auto *bytes = static_cast<ReplyBytes *>(context);
    const int n = int(qMin<qsizetype>(len, bytes->left));
    if (n > 0) {
        std::memcpy(buffer, bytes->next, size_t(n));
        bytes->next += n;
        bytes->left -= n;
    }
    return n;
}

// SOAP messages carry no document type declaration. One in the prolog is refused before the parser sees
// the reply, so no entity it declares is ever expanded (a few kilobytes of nested entities expand to
// gigabytes when the result text is read).
bool declaresDocumentType(QByteArrayView xml)
{
    qsizetype i = xml.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    const qsizetype n = xml.size();
    while (i < n) {
        const char c = xml.at(i);
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            ++i;
        } else if (xml.sliced(i).startsWith("<?")) {
            const qsizetype end = xml.indexOf("?>", i + 2);
            if (end < 0)
                return false;
            i = end + 2;
        } else if (xml.sliced(i).startsWith("<!--")) {
            const qsizetype end = xml.indexOf("-->", i + 4);
            if (end < 0)
                return false;
            i = end + 3;
        } else {
            return xml.sliced(i).startsWith("<!DOCTYPE");
        }
    }
    return false;
}

// The reply is already decoded text, so its own encoding declaration no longer applies; the bytes are
// always UTF-8, which the parser reads without a conversion pass when no encoding is forced on it.
DocPtr parseReply(QByteArrayView utf8)
{
    static std::once_flag once;
    std::call_once(once, [] { xmlInitParser(); });
    // Unforced, the parser guesses the encoding from the first four bytes. Of those patterns only the
    // UTF-16/UCS-4 ones could occur in UTF-8 text, and only with a NUL among them, which no well-formed
    // document has there: such a reply is unreadable, as it is when read as UTF-8.
    if (utf8.first(qMin<qsizetype>(4, utf8.size())).contains('\0') || declaresDocumentType(utf8))
        return DocPtr();
    ReplyBytes bytes{utf8.constData(), utf8.size()};
    // Without a document type there is nothing to expand, so the parser's own caps on one text node
    // (10 MB) and on depth are lifted: the transport's cap on the whole reply bounds the work instead.
    DocPtr doc(xmlReadIO(readReplyBytes, nullptr, &bytes, nullptr, nullptr,
                         XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_IGNORE_ENC |
                             XML_PARSE_HUGE));
    if (doc && (doc->intSubset || doc->extSubset))
        return DocPtr();
    return doc;
}

// A node's text as the parser holds it, UTF-8; "" (never null) when it has none. Made with the room the
// JSON reader needs to read a result where it is, without a copy of a whole manifest.
QByteArray contentUtf8Of(xmlNode *node)
{
    xmlChar *content = xmlNodeGetContent(node);
    if (!content)
        return QByteArray("");
    const auto size = qsizetype(std::strlen(reinterpret_cast<const char *>(content)));
    QByteArray text;
    text.reserve(size + JsonReply::kReadPadding);
    text.append(reinterpret_cast<const char *>(content), size);
    xmlFree(content);
    return text;
}

QString contentOf(xmlNode *node)
{
    QString text = QString::fromUtf8(contentUtf8Of(node));
    if (text.isNull())
        text = QLatin1String("");
    return text;
}

// A fault is a Fault element below the root in an envelope namespace, whatever prefix the reply gives it:
// SOAP 1.1's, SOAP 1.2's (a server may answer in either), or whatever the root binds the prefix soap to.
bool hasFault(xmlDoc *doc, xmlNode *root)
{
    const xmlNs *soapNs = xmlSearchNs(doc, root, BAD_CAST "soap");
    const xmlChar *soapHref = soapNs ? soapNs->href : nullptr;
    auto isEnvelopeNs = [soapHref](const xmlNs *ns) {
        if (!ns || !ns->href)
            return false;
        const char *href = reinterpret_cast<const char *>(ns->href);
        return std::strcmp(href, kEnvelopeNs) == 0 || std::strcmp(href, kEnvelope12Ns) == 0 ||
               (soapHref && xmlStrEqual(ns->href, soapHref));
    };
    // Depth first, without recursion: replies run deep as well as long.
    xmlNode *node = xmlFirstElementChild(root);
    while (node) {
        if (xmlStrEqual(node->name, BAD_CAST "Fault") && isEnvelopeNs(node->ns))
            return true;
        if (xmlNode *child = xmlFirstElementChild(node)) {
            node = child;
            continue;
        }
        while (node && node != root && !xmlNextElementSibling(node))
            node = node->parent;
        node = node && node != root ? xmlNextElementSibling(node) : nullptr;
    }
    return false;
}

// True for no document, one without a root element, or one holding a SOAP fault.
bool isFailure(xmlDoc *doc)
{
    if (!doc)
        return true;
    xmlNode *root = xmlDocGetRootElement(doc);
    if (!root)
        return true;
    return hasFault(doc, root);
}

QVariant resultOf(xmlDoc *doc, quint32 SOAPObjectType)
{
    if (!doc)
        return QVariant();
    xmlNode *root = xmlDocGetRootElement(doc);
    if (!root)
        return QVariant();

    switch (SOAPObjectType) {
    case SOAPObject::ResultText:
        return contentOf(root);
    case SOAPObject::ResultBoolean: {
        const QString text = contentOf(root).toLower();
        if (text == QLatin1String("true") || text == QLatin1String("false"))
            return text;
        return QVariant();
    }
    case SOAPObject::ResultList: {
        xmlNode *node = root;
        for (int i = 0; i < 3 && node; ++i)
            node = xmlFirstElementChild(node);
        if (!node || !xmlFirstElementChild(node))
            return QVariant();
        QStringList items;
        for (xmlNode *child = xmlFirstElementChild(node); child; child = xmlNextElementSibling(child))
            items << contentOf(child);
        return items;
    }
    default:
        return QVariant();
    }
}

// A call's answer from one parse that serves both the failure check and the result (replies run to
// megabytes); failed tells the failure apart from a nil result.
QVariant readReply(QByteArrayView reply, quint32 SOAPObjectType, bool &failed)
{
    failed = true;
    if (reply.isEmpty())
        return QVariant();
    const DocPtr doc = parseReply(reply);
    if (isFailure(doc.get()))
        return QVariant();
    failed = false;
    return resultOf(doc.get(), SOAPObjectType);
}

// The text result of a reply as UTF-8: null on any failure, as readReply's nil.
QByteArray readTextReply(QByteArrayView reply)
{
    if (reply.isEmpty())
        return QByteArray();
    const DocPtr doc = parseReply(reply);
    if (isFailure(doc.get()))
        return QByteArray();
    xmlNode *root = xmlDocGetRootElement(doc.get());
    return contentUtf8Of(root);
}

} // namespace

QString SOAPObject::placeholderNamespace()
{
    return QStringLiteral("http://tempuri.org/");
}

QString SOAPObject::serviceNamespace() const
{
    return m_SOAPActionURL.isEmpty() ? placeholderNamespace() : m_SOAPActionURL;
}

QByteArray SOAPObject::envelope(const QString &operation, const SOAPParameters &keyAndValue) const
{
    const QString ns = XmlText::escaped(serviceNamespace());
    QString xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>"
                                 "<soap:Envelope xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                                 "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
                                 "xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\">");
    xml += QStringLiteral("<soap:Header><DeviceSoapHeader xmlns=\"%1\"><DeviceSN>%2</DeviceSN></DeviceSoapHeader>"
                          "</soap:Header>")
               .arg(ns, XmlText::escaped(ServiceSettings::deviceSN()));
    xml += QStringLiteral("<soap:Body><%1 xmlns=\"%2\">").arg(operation, ns);
    for (const auto &p : keyAndValue)
        xml += QStringLiteral("<%1>%2</%1>").arg(p.first, XmlText::escaped(p.second));
    xml += QStringLiteral("</%1></soap:Body></soap:Envelope>").arg(operation);
    return XmlText::requestBytes(xml);
}

int SOAPObject::timeoutForOperation(const QString &operation)
{
    if (operation.endsWith(QLatin1String("EcifFfp")) || operation.startsWith(QLatin1String("SubmitMealList")))
        return 95;
    return 20;
}

int SOAPObject::fixedEndpointTimeoutForOperation(const QString &operation)
{
    return operation.endsWith(QLatin1String("ECIF")) ? 95 : 20;
}

qint64 SOAPObject::effectiveTimeoutMs(int seconds)
{
    const qint64 overrideMs = ServiceSettings::timeoutOverrideMs();
    return overrideMs > 0 ? overrideMs : qint64(seconds) * 1000;
}

QVariant SOAPObject::SendSOAPMessage(const QString &operation, const SOAPParameters &keyAndValue,
                                     quint32 SOAPObjectType)
{
    if (m_ServiceURL.isEmpty())
        return QVariant();
    return send(m_ServiceURL, operation, keyAndValue, SOAPObjectType, timeoutForOperation(operation));
}

QVariant SOAPObject::SendSOAPMessage1(const QString &operation, const SOAPParameters &keyAndValue,
                                      quint32 SOAPObjectType)
{
    if (m_ServiceURL.isEmpty())
        return QVariant();
    return send(ServiceSettings::serviceURL(), operation, keyAndValue, SOAPObjectType,
                fixedEndpointTimeoutForOperation(operation));
}

QVariant SOAPObject::send(const QString &url, const QString &operation, const SOAPParameters &keyAndValue,
                          quint32 SOAPObjectType, int timeoutSeconds)
{
    const HttpResponse response = post(url, operation, keyAndValue, timeoutSeconds);
    bool failed = false;
    const QVariant result = readReply(response.utf8(), SOAPObjectType, failed);
    if (failed)
        qCInfo(lcSync) << "operation" << operation << "failed, status" << response.status;
    return result;
}

QByteArray SOAPObject::SendSOAPMessageUtf8(const QString &operation, const SOAPParameters &keyAndValue)
{
    if (m_ServiceURL.isEmpty())
        return QByteArray();
    const HttpResponse response = post(m_ServiceURL, operation, keyAndValue, timeoutForOperation(operation));
    QByteArray result = readTextReply(response.utf8());
    if (result.isNull())
        qCInfo(lcSync) << "operation" << operation << "failed, status" << response.status;
    return result;
}

HttpResponse SOAPObject::post(const QString &url, const QString &operation, const SOAPParameters &keyAndValue,
                              int timeoutSeconds) const
{
    HttpRequest request;
    request.url = url;
    request.method = "POST";
    request.body = envelope(operation, keyAndValue);
    request.headers = {
        {"Content-Type", "text/xml; charset=utf-8"},
        {"Content-Length", QByteArray::number(request.body.size())},
        {"SOAPAction", (serviceNamespace() + operation).toUtf8()},
    };
    request.timeoutMs = effectiveTimeoutMs(timeoutSeconds);
    if (IsAllocProxy()) {
        request.proxyHost = m_ProxyHost;
        request.proxyPort = m_ProxyPort;
        request.proxyUserName = m_ProxyUserName;
        request.proxyPassword = m_ProxyPassword;
    }

    return HttpClient::send(request);
}

QVariant SOAPObject::resultOfReply(const QString &reply, quint32 SOAPObjectType)
{
    bool failed = false;
    return readReply(QByteArrayView(reply.toUtf8()), SOAPObjectType, failed);
}

bool SOAPObject::IsFailure(const QString &reply)
{
    if (reply.isEmpty())
        return true;
    return isFailure(parseReply(QByteArrayView(reply.toUtf8())).get());
}

QVariant SOAPObject::GetResultInXMLString(const QString &reply, quint32 SOAPObjectType)
{
    if (reply.isEmpty())
        return QVariant();
    return resultOf(parseReply(QByteArrayView(reply.toUtf8())).get(), SOAPObjectType);
}
