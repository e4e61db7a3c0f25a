/*
 * Builds order-sheet uploads for the order service and reads back its answers. postOrderSheet
 * wraps the masters in a SOAP envelope through orderSheetEnvelope and xmlOfAirvendOrderSheet,
 * posts it asynchronously, and hands the reply parsed by parseAirvendResult to the callback.
 * updateFileByResult reads a JSON reply and removes accepted orders from the queue file the
 * DictManager points at. The code "10000" marks acceptance both for the whole sheet and for each
 * order.
 */
#include "sync/upload/AirvendService.h"

#include "sync/upload/AirvendSettings.h"
#include "sync/soap/XmlText.h"
#include "sync/upload/OrderServiceXml.h"
#include "sync/upload/UploadPayload.h"

#include "platform/Logging.h"
#include "sync/soap/HttpClient.h"
#include "store/DictManager.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonDocument>

namespace
{
const QString kAccepted = QStringLiteral("10000");
} // namespace

AirvendResponseList AirvendService::updateFileByResult(const QString &reply, DictManager &fileDataManager) const
{
    // Stays an invalid QVariant for empty or unparsable text. setAirvendResponseListAfterComplete
    // ignores that, so resCode stays null and the check below returns early.
    QVariant parsed;
    if (!reply.isEmpty()) {
        QJsonParseError error{};
        const QJsonDocument doc = QJsonDocument::fromJson(reply.toUtf8(), &error);
        if (error.error == QJsonParseError::NoError)
            parsed = doc.toVariant();
    }

    AirvendResponseList list;
    list.setAirvendResponseListAfterComplete(parsed);
    // Only an accepted sheet touches the file; any other code returns the parsed code and message
    // with nothing removed.
    if (list.resCode != kAccepted)
        return list;

    // With no file named, or none on disk, there is nothing to remove, and the list is returned as
    // parsed.
    if (fileDataManager.dataFile().isEmpty() || !QFile::exists(fileDataManager.getDataFilePath()))
        return list;

    // Per-order outcomes are read here from "results", not from the list's orderResponseList. An
    // entry that is not a map gives an empty map and an empty order number. For example,
    // {"orderNo":"A1","code":10000,"msg":"ok"} adds a line and deletes key A1, while code "20001"
    // only adds the line.
    const QVariant results = parsed.toMap().value(QStringLiteral("results"));
    if (results.typeId() != QMetaType::QVariantList)
        return list;
    for (const QVariant &entry : results.toList()) {
        const QVariantMap result = entry.toMap();
        const QString orderNo = AirvendResponseItem::textOf(result.value(QStringLiteral("orderNo")));
        const QString msg = AirvendResponseItem::textOf(result.value(QStringLiteral("msg")));
        // Appended, not rebuilt: a reply listing very many orders must not cost time by their square.
        list.resMsg += QStringLiteral("\n 订单号:%1 [%2]\n").arg(orderNo, msg);
        // A result that names no order cannot say which record it accepted: it removes nothing.
        if (orderNo.isEmpty())
            continue;
        // A failed delete is only logged and the loop goes on, so one order that cannot be removed
        // does not keep the others.
        if (AirvendResponseItem::textOf(result.value(QStringLiteral("code"))) == kAccepted &&
            !fileDataManager.delKey(orderNo))
            qCWarning(lcSync) << "accepted order could not be removed from" << fileDataManager.dataFile();
    }
    return list;
}

QString AirvendService::xmlOfAirvendOrderSheet(const QVariantMap &sheet)
{
    return OrderServiceXml::xmlOfDictionary(sheet);
}

QByteArray AirvendService::orderSheetEnvelope(const QVariantList &masters)
{
    // The bundled template supplies the sheet's other fields; only its "masters" entry is replaced
    // by the given orders.
    QVariantMap sheet = UploadPayload::jsonResource(QStringLiteral("airvendOrderTest"));
    sheet.insert(QStringLiteral("masters"), masters);
    // The namespace is escaped because it sits in an attribute value. xmlns="" on request takes
    // the sheet's elements out of the receive namespace.
    const QString xml =
        QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>"
                       "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\">"
                       "<s:Body xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                       "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\">"
                       "<receive xmlns=\"%1\"><request xmlns=\"\">%2</request></receive>"
                       "</s:Body></s:Envelope>")
            .arg(XmlText::escaped(AirvendSettings::orderServiceNamespace()), xmlOfAirvendOrderSheet(sheet));
    return XmlText::requestBytes(xml);
}

void AirvendService::postOrderSheet(const QVariantList &masters, const ResultCallback &callback,
                                    QObject *context) const
{
    HttpRequest request;
    request.url = AirvendSettings::orderReceiveURL();
    request.body = orderSheetEnvelope(masters);
    // Content-Length is computed from the body set just above, so the body must be built first.
    request.headers = {{"Content-Type", "text/xml; charset=utf-8"},
                       {"Content-Length", QByteArray::number(request.body.size())},
                       {"SOAPAction", "receive"}};
    request.timeoutMs = AirvendSettings::timeoutMs();
    HttpClient::sendAsync(request, context ? context : QCoreApplication::instance(),
                          [callback](const HttpResponse &response) {
                              // A transport failure ends here, so the caller gets no callback at
                              // all.
                              if (!response.received) {
                                  qCWarning(lcSync) << "order sheet not delivered:" << response.error;
                                  return;
                              }
                              if (callback)
                                  callback(parseAirvendResult(response.text()));
                          });
}

std::optional<QVariantMap> AirvendService::parseAirvendResult(const QString &reply)
{
    using namespace OrderServiceXml;
    const Doc doc = parse(reply);
    // firstChild returns null for a null parent, so a reply missing any step of Body,
    // receiveResponse, return ends at the single check below.
    _xmlNode *body = firstChild(root(doc), "soap:Body");
    _xmlNode *ret = firstChild(firstChild(body, "receiveResponse"), "return");
    if (!ret)
        return std::nullopt;
    const QString resCode = childText(ret, "resCode");
    const QString resMsg = childText(ret, "resMsg");
    // Null means the element is missing; an empty element reads as "" and is accepted.
    if (resCode.isNull() || resMsg.isNull())
        return std::nullopt;
    QVariantList orders;
    for (_xmlNode *result : children(ret, "results")) {
        QVariantMap order;
        // Every results element must carry all four children. For example, two results where the
        // second lacks transNo reject the whole reply, rather than returning a partial list.
        for (const char *key : {"code", "msg", "orderNo", "transNo"}) {
            const QString text = childText(result, key);
            if (text.isNull())
                return std::nullopt;
            order.insert(QString::fromLatin1(key), text);
        }
        orders.append(order);
    }
    return QVariantMap{{QStringLiteral("resCode"), resCode},
                       {QStringLiteral("resMsg"), resMsg},
                       {QStringLiteral("orderResponseList"), orders}};
}
