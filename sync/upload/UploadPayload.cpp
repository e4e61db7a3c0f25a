/*
 * Decides, for each upload kind, which queue file it reads, which group title it shows and how its
 * queued records become the JSON text sent to the service. payloadFor wraps the records per kind,
 * for the order and recycling kinds inside a template read from a JSON resource, and
 * payloadTextFor serialises the result with compactJson, which also rewrites characters XML cannot
 * carry. The lists from savedDataFiles and groupNames are indexed by kind, so their order has to
 * follow UploadKind.
 */
#include "sync/upload/UploadPayload.h"

#include "sync/upload/AirvendResponseItem.h"

#include "platform/Logging.h"
#include "platform/PlistIO.h"
#include "store/DictManager.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

QStringList UploadPayload::savedDataFiles()
{
    return QueueFiles::all();
}

QStringList UploadPayload::groupNames()
{
    // Seven titles in UploadKind order; UploadSubmitter looks them up with value(kind), so an
    // index outside the list gives an empty title rather than a crash.
    return {QStringLiteral("入会申请"), QStringLiteral("旅客偏好"), QStringLiteral("服务事件"),
            QStringLiteral("问题反馈"), QStringLiteral("空中升舱"), QStringLiteral("Airvend"),
            QStringLiteral("机供品回收单")};
}

QVariantMap UploadPayload::jsonResource(const QString &name)
{
    QFile file(QStringLiteral(":/%1.json").arg(name));
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcSync) << "missing template" << name;
        return {};
    }
    // A parse error gives a null document, which isObject rejects just as it rejects a top-level
    // array.
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll());
    if (!doc.isObject()) {
        qCWarning(lcSync) << "template is not a JSON object:" << name;
        return {};
    }
    return doc.toVariant().toMap();
}

namespace
{

// The JSON text goes into an XML request, which a character XML cannot hold would make unreadable as a whole:
// every such character (the JSON writer escapes the control characters and lone surrogate halves, but not
// U+FFFE and U+FFFF) is written as its \uXXXX escape, so the service reads back the text as queued. Such a
// character only ever stands inside a JSON string, where the escape means the same.
QString escapedForXml(const QString &json)
{
    // When the whole text fits, it is returned as it is, with no character-by-character copy.
    if (PlistIO::fitsInXml(json))
        return json;
    QString out;
    out.reserve(json.size() + 16);
    const qsizetype n = json.size();
    for (qsizetype i = 0; i < n; ++i) {
        // A high surrogate followed by a low one is tested as one two-unit character; any other
        // unit, a lone surrogate included, is tested on its own.
        const qsizetype length = json.at(i).isHighSurrogate() && i + 1 < n && json.at(i + 1).isLowSurrogate() ? 2 : 1;
        const QStringView character = QStringView(json).mid(i, length);
        if (PlistIO::fitsInXml(character))
            out += character;
        else
            out += QStringLiteral("\\u%1").arg(json.at(i).unicode(), 4, 16, QLatin1Char('0'));
        // Steps over the second unit of a pair that was handled together.
        i += length - 1;
    }
    return out;
}

} // namespace

QString UploadPayload::compactJson(const QVariant &value)
{
    const QJsonValue json = QJsonValue::fromVariant(value);
    // Anything that is neither a list nor an object, such as the invalid payload of an unknown
    // kind, goes through toObject and so becomes an empty object, giving the text "{}".
    const QByteArray text = json.isArray() ? QJsonDocument(json.toArray()).toJson(QJsonDocument::Compact)
                                           : QJsonDocument(json.toObject()).toJson(QJsonDocument::Compact);
    return escapedForXml(QString::fromUtf8(text));
}

QVariant UploadPayload::payloadFor(int kind, const QVariantList &records)
{
    // Enrolments and preferences wrap the list under a fixed key; service events and feedback send
    // the bare list.
    switch (kind) {
    case UploadKind::MembershipApplication:
        return QVariantMap{{QStringLiteral("RegGroup"), records}};
    case UploadKind::PassengerPreference:
        return QVariantMap{{QStringLiteral("PASSENGERPREFERENCEINFO"), records}};
    case UploadKind::ServiceEvent:
    case UploadKind::Feedback:
        return records;
    case UploadKind::UpgradeInvoice:
    case UploadKind::ShoppingOrder: {
        // Both order kinds copy a template sheet from resources and set its masters to the
        // records; a missing template leaves a sheet holding only masters.
        QVariantMap sheet = jsonResource(kind == UploadKind::UpgradeInvoice ? QStringLiteral("airvendOrder")
                                                                              : QStringLiteral("airvendOrderTest"));
        sheet.insert(QStringLiteral("masters"), records);
        return sheet;
    }
    case UploadKind::SupplyRecycle: {
        // The records go to IF02.root.List. toMap returns a copy, so each level is written back
        // outward after the edit, or the change would be lost; missing levels come out as new
        // dictionaries.
        QVariantMap document = jsonResource(QStringLiteral("supplyRecycling"));
        QVariantMap if02 = document.value(QStringLiteral("IF02")).toMap();
        QVariantMap root = if02.value(QStringLiteral("root")).toMap();
        root.insert(QStringLiteral("List"), records);
        if02.insert(QStringLiteral("root"), root);
        document.insert(QStringLiteral("IF02"), if02);
        return document;
    }
    default:
        // An unknown kind gives an invalid QVariant.
        return {};
    }
}

QString UploadPayload::payloadTextFor(int kind, const QVariantList &records)
{
    return compactJson(payloadFor(kind, records));
}

QString UploadPayload::sheetIdFor(const QVariantList &records)
{
    // Both an empty queue and a null ProCode text give an empty, non-null string.
    if (records.isEmpty())
        return QLatin1String("");
    const QString id = AirvendResponseItem::textOf(records.first().toMap().value(QStringLiteral("ProCode")));
    return id.isNull() ? QLatin1String("") : id;
}
