/*
 * Builds the SOAP bodies of the supplies system's IF03 state query and IF02 sheet post, sends them
 * through HttpClient::sendAsync, and turns the replies into states or a code and message map. Each
 * call runs envelope, then soapRequest, then sendAsync; the lambda parses on the main thread and
 * then hands the result to the caller's callback. URL, namespace and time-out are read from
 * JGPSettings on every call, so a changed setting applies to the next request.
 */
#include "sync/soap/JGPService.h"

#include "sync/soap/XmlText.h"

#include "platform/Logging.h"
#include "store/core/EntityObject.h"
#include "sync/soap/HttpClient.h"
#include "sync/soap/JGPSettings.h"
#include "sync/soap/OrderedJson.h"
#include "sync/soap/XmlText.h"
#include "sync/soap/SOAPObject.h"
#include "sync/upload/OrderServiceXml.h"

#include <QCoreApplication>
#include <QJsonObject>

namespace
{

// The operation name and the content go in unescaped, so callers escape their own text; only the
// namespace is escaped here. One multi-argument arg fills all three markers in a single pass, so a
// "%2" inside content stays as written.
QByteArray envelope(const QString &operation, const QString &content)
{
    return XmlText::requestBytes(
        QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>"
                       "<soap:Envelope xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                       "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
                       "xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\">"
                       "<soap:Body><%1 xmlns=\"%2\">%3<v_Code>0</v_Code><v_Msg>0</v_Msg></%1></soap:Body>"
                       "</soap:Envelope>")
            .arg(operation, XmlText::escaped(JGPSettings::serviceNamespace()), content));
}

// The Content-Type names xml, so HttpClient sends the body only when it is UTF-8 that XML can
// hold. SOAPAction is the namespace and the operation joined with no separator, so a namespace
// ending in "/" plus "IF03" gives that namespace followed directly by IF03.
HttpRequest soapRequest(const QString &url, const QString &operation, const QByteArray &body, qint64 timeoutMs)
{
    HttpRequest request;
    request.url = url;
    request.body = body;
    request.headers = {{"Content-Type", "text/xml; charset=utf-8"},
                       {"Content-Length", QByteArray::number(body.size())},
                       {"SOAPAction", (JGPSettings::serviceNamespace() + operation).toUtf8()}};
    request.timeoutMs = timeoutMs;
    return request;
}

// A number is written in 'g' form with 17 significant digits, so 12345 becomes "12345" and a
// fraction keeps its full precision; null, bool, array, object and a missing value all give "".
QString textOf(const QJsonValue &value)
{
    if (value.isString())
        return value.toString();
    if (value.isDouble())
        return QString::number(value.toDouble(), 'g', 17);
    return QStringLiteral("");
}

} // namespace

QString JGPService::dcsAirportCodeAndJGPAirportCodeMapping(const QString &code)
{
    if (code == QLatin1String("LHW"))
        return QStringLiteral("ZGC");
    if (code == QLatin1String("CSX"))
        return QStringLiteral("HHA");
    return code;
}

bool JGPService::IsFailure(const QString &reply)
{
    return SOAPObject::IsFailure(reply);
}

// A null, an array or an object counts as not submitted, as does a text that textToBool does not
// read as a yes.
bool JGPService::recStateOf(const QJsonValue &value)
{
    if (value.isBool())
        return value.toBool();
    if (value.isDouble())
        return value.toDouble() != 0;
    return value.isString() && EntityObject::textToBool(value.toString());
}

std::optional<JGPRecycleStates> JGPService::parseIF03Result(const QString &reply)
{
    using namespace OrderServiceXml;
    const Doc doc = parse(reply);
    if (!doc)
        return std::nullopt;
    // A missing element reads as "", which is not JSON: an empty answer.
    _xmlNode *response = firstChild(firstChild(root(doc), "soap:Body"), "IF03Response");
    const QString json = childText(response, "IF03Result");
    const OrderedJsonObject object = readOrderedJsonObject(json);
    // An empty or absent IF03Result and any text that is not JSON give an empty list, not a
    // failure; JSON that is not an object, such as an array or a number, is a failure.
    if (object.shape == OrderedJsonObject::Shape::NotJson)
        return JGPRecycleStates();
    if (object.shape == OrderedJsonObject::Shape::NotObject)
        return std::nullopt;
    JGPRecycleStates states;
    for (const auto &[cabin, value] : object.members) {
        // One member that is not an object fails the whole answer; no partial list is returned.
        if (!value.isObject())
            return std::nullopt;
        const QJsonObject o = value.toObject();
        JGPRecycleState state;
        state.recState = recStateOf(o.value(QLatin1StringView("RecState")));
        state.recUser = textOf(o.value(QLatin1StringView("RecUser")));
        state.recTime = textOf(o.value(QLatin1StringView("RecTime")));
        states.append({cabin, state});
    }
    return states;
}

std::optional<QVariantMap> JGPService::parseIF02Result(const QString &reply)
{
    using namespace OrderServiceXml;
    const Doc doc = parse(reply);
    if (!doc)
        return std::nullopt;
    _xmlNode *response = firstChild(firstChild(root(doc), "soap:Body"), "IF02Response");
    const QString code = childText(response, "v_Code");
    const QString message = childText(response, "v_Msg");
    // Only a null v_Msg counts as missing, and then v_Code is not read, so even a v_Code that
    // would not parse still gives code 0.
    if (message.isNull())
        return QVariantMap{{QStringLiteral("code"), 0}, {QStringLiteral("response"), QStringLiteral("")}};
    bool ok = false;
    // Blanks around the code are dropped and the rest must be a base-10 integer: " -1 " gives -1,
    // while "1.0" or an empty code fails.
    const qint64 number = code.trimmed().toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return QVariantMap{{QStringLiteral("code"), number}, {QStringLiteral("response"), message}};
}

QString JGPService::xmlOfRecycleSheet(const QVariantMap &sheet)
{
    return OrderServiceXml::xmlOfDictionary(sheet);
}

QByteArray JGPService::if03Envelope(const QString &proNum)
{
    // The sheet number is text like any other: escaped, so "<&" reaches the service as written.
    return envelope(QStringLiteral("IF03"),
                    QStringLiteral("<ProvideNum>%1</ProvideNum>").arg(XmlText::escaped(proNum)));
}

QByteArray JGPService::if02Envelope(const QVariantMap &sheet)
{
    // The empty xmlns on IF02 takes the sheet's elements out of the service namespace that the
    // operation element declares as its default.
    return envelope(QStringLiteral("IF02"),
                    QStringLiteral("<Data><IF02 xmlns=\"\">%1</IF02></Data>").arg(xmlOfRecycleSheet(sheet)));
}

void JGPService::getRecycleStatus(const QString &proNum, const StateCallback &callback, QObject *context) const
{
    const HttpRequest request = soapRequest(JGPSettings::stateQueryURL(), QStringLiteral("IF03"),
                                            if03Envelope(proNum), JGPSettings::stateQueryTimeoutMs());
    // The callback is captured by value so it outlives the caller's reference; a null context
    // falls back to the application object, so the answer still arrives while the application
    // runs.
    HttpClient::sendAsync(request, context ? context : QCoreApplication::instance(),
                          [callback](const HttpResponse &response) {
                              std::optional<JGPRecycleStates> answer;
                              if (!response.received) {
                                  qCWarning(lcSync) << "supplies state query got no reply:" << response.error;
                              } else {
                                  const QString text = response.text();
                                  // A reply that IsFailure rejects leaves answer nullopt, the same
                                  // as no reply at all.
                                  if (!IsFailure(text))
                                      answer = parseIF03Result(text);
                              }
                              if (callback)
                                  callback(answer);
                          });
}

void JGPService::postRecycleSheet(const QVariantMap &sheet, const PostCallback &callback, QObject *context) const
{
    const HttpRequest request = soapRequest(JGPSettings::sheetPostURL(), QStringLiteral("IF02"), if02Envelope(sheet),
                                            JGPSettings::sheetPostTimeoutMs());
    HttpClient::sendAsync(request, context ? context : QCoreApplication::instance(),
                          [callback](const HttpResponse &response) {
                              std::optional<QVariantMap> result;
                              // Unlike the state query, no IsFailure check is made here; every
                              // received reply goes to parseIF02Result, which gives nullopt when
                              // the XML does not read.
                              if (!response.received)
                                  qCWarning(lcSync) << "recycling sheet post got no reply:" << response.error;
                              else
                                  result = parseIF02Result(response.text());
                              if (callback)
                                  callback(result);
                          });
}
