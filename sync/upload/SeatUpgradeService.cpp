/*
 * Builds the SOAP body of the cabin-upgrade price query, sends it asynchronously and turns the
 * reply into nested dictionaries. getSeatUpGradePrice is the entry point: queryEnvelope fills a
 * fixed envelope with escaped request fields and settings, HttpClient delivers the response on the
 * given context, and parseSeatUpGradeResult walks the reply through OrderServiceXml from the SOAP
 * Body down to each price. The parser is all-or-nothing: one missing leaf anywhere gives nullopt,
 * never a partial result.
 */
#include "sync/upload/SeatUpgradeService.h"

#include "sync/upload/AirvendResponseItem.h"
#include "sync/soap/XmlText.h"
#include "sync/upload/AirvendSettings.h"
#include "sync/upload/OrderServiceXml.h"

#include "platform/Logging.h"
#include "sync/soap/HttpClient.h"

#include <QCoreApplication>
#include <QVariantList>

namespace
{
// Reads one request entry as text and escapes it, because the envelope template is raw XML and the
// value is inserted into it as it stands; a missing key passes an invalid QVariant to textOf.
QString field(const QVariantMap &request, const char *key)
{
    return XmlText::escaped(AirvendResponseItem::textOf(request.value(QString::fromLatin1(key))));
}

// Texts of the first elements of these names inside node; false when one is missing.
bool readTexts(_xmlNode *node, std::initializer_list<const char *> names, QVariantMap &into)
{
    // Names are checked in the given order and the first absent one stops the loop, so into may
    // already hold the earlier names when false comes back; every caller then drops the whole
    // result.
    for (const char *name : names) {
        const QString text = OrderServiceXml::childText(node, name);
        // Only a null text, which childText gives when the element is missing, counts as absent.
        if (text.isNull())
            return false;
        into.insert(QString::fromLatin1(name), text);
    }
    return true;
}
} // namespace

QByteArray SeatUpgradeService::queryEnvelope(const QVariantMap &request)
{
    // All placeholders are filled in one multi-argument call, so a %N sequence inside a
    // substituted value is not expanded again. Note the order: %4 is the arrival airport and %5
    // the departure airport, matching arrApt before depApt in the template.
    const QString xml =
        QStringLiteral("<?xml version=\"1.0\"?>"
                       "<S:Envelope xmlns:S=\"http://schemas.xmlsoap.org/soap/envelope/\"><S:Body>"
                       "<ns2:query xmlns:ns2=\"%1\"><arg0>"
                       "<channel>SO</channel><flightDate>%2</flightDate><flightNo>%3</flightNo>"
                       "<flightSegArray><arrApt>%4</arrApt><depApt>%5</depApt><tailNo>110</tailNo></flightSegArray>"
                       "<secretKey>%6</secretKey><version>1.0</version>"
                       "</arg0></ns2:query></S:Body></S:Envelope>")
            .arg(XmlText::escaped(AirvendSettings::cabinServiceNamespace()), field(request, "flightDate"),
                 field(request, "flightNo"), field(request, "arrAirport"), field(request, "depAirport"),
                 XmlText::escaped(AirvendSettings::secretKey()));
    return XmlText::requestBytes(xml);
}

void SeatUpgradeService::getSeatUpGradePrice(const QVariantMap &request, const ResultCallback &callback,
                                             QObject *context) const
{
    HttpRequest http;
    http.url = AirvendSettings::cabinQueryURL();
    http.body = queryEnvelope(request);
    // Content-Length is taken from the body built just above, so the body has to be final before
    // the headers are set; SOAPAction is sent empty.
    http.headers = {{"Content-Type", "text/xml; charset=utf-8"},
                    {"Content-Length", QByteArray::number(http.body.size())},
                    {"SOAPAction", ""}};
    http.timeoutMs = AirvendSettings::timeoutMs();
    // The lambda captures its own copy of callback, since the reference parameter does not outlive
    // this call.
    HttpClient::sendAsync(http, context ? context : QCoreApplication::instance(),
                          [callback](const HttpResponse &response) {
                              // A failed transport is only logged; a reply that did arrive but
                              // does not parse still reaches the callback, as nullopt.
                              if (!response.received) {
                                  qCWarning(lcSync) << "cabin price query failed:" << response.error;
                                  return;
                              }
                              // An empty callback is tolerated, and the reply is then not parsed
                              // at all.
                              if (callback)
                                  callback(parseSeatUpGradeResult(response.text()));
                          });
}

std::optional<QVariantMap> SeatUpgradeService::parseSeatUpGradeResult(const QString &reply)
{
    using namespace OrderServiceXml;
    // The Doc owns the parsed tree and frees it at the end of this function, so none of the node
    // pointers below may be kept beyond it.
    const Doc doc = parse(reply);
    // Envelope, then Body, then queryResponse, then return: "soap:Body" matches Body under any
    // prefix of the envelope namespace, while queryResponse and return match by local name only.
    _xmlNode *ret = firstChild(firstChild(firstChild(root(doc), "soap:Body"), "queryResponse"), "return");
    if (!ret)
        return std::nullopt;
    QVariantMap result;
    if (!readTexts(ret, {"resCode", "resMsg"}, result))
        return std::nullopt;
    // Each level follows the same pattern: its required texts first, then its repeated children
    // collected into a list in document order; no children gives an empty list, not a failure.
    QVariantList segments;
    for (_xmlNode *segNode : children(ret, "flightSegICabinArray")) {
        QVariantMap segment;
        if (!readTexts(segNode, {"arrApt", "depApt"}, segment))
            return std::nullopt;
        QVariantList cabins;
        for (_xmlNode *cabinNode : children(segNode, "cabinInfos")) {
            QVariantMap cabin;
            if (!readTexts(cabinNode, {"desCabin", "srcCabin"}, cabin))
                return std::nullopt;
            QVariantList prices;
            for (_xmlNode *priceNode : children(cabinNode, "priceInfos")) {
                QVariantMap price;
                if (!readTexts(priceNode, {"amount", "currency", "groupId"}, price))
                    return std::nullopt;
                prices.append(price);
            }
            cabin.insert(QStringLiteral("priceInfos"), prices);
            cabins.append(cabin);
        }
        segment.insert(QStringLiteral("cabinInfos"), cabins);
        segments.append(segment);
    }
    result.insert(QStringLiteral("flightSegICabinArray"), segments);
    return result;
}
