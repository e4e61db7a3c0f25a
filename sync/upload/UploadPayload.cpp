#include "sync/upload/UploadPayload.h"

#include "sync/upload/AirvendResponseItem.h"

#include "platform/Logging.h"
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
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll());
    if (!doc.isObject()) {
        qCWarning(lcSync) << "template is not a JSON object:" << name;
        return {};
    }
    return doc.toVariant().toMap();
}

QString UploadPayload::compactJson(const QVariant &value)
{
    const QJsonValue json = QJsonValue::fromVariant(value);
    if (json.isArray())
        return QString::fromUtf8(QJsonDocument(json.toArray()).toJson(QJsonDocument::Compact));
    return QString::fromUtf8(QJsonDocument(json.toObject()).toJson(QJsonDocument::Compact));
}

QVariant UploadPayload::payloadFor(int kind, const QVariantList &records)
{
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
        QVariantMap sheet = jsonResource(kind == UploadKind::UpgradeInvoice ? QStringLiteral("airvendOrder")
                                                                              : QStringLiteral("airvendOrderTest"));
        sheet.insert(QStringLiteral("masters"), records);
        return sheet;
    }
    case UploadKind::SupplyRecycle: {
        QVariantMap document = jsonResource(QStringLiteral("supplyRecycling"));
        QVariantMap if02 = document.value(QStringLiteral("IF02")).toMap();
        QVariantMap root = if02.value(QStringLiteral("root")).toMap();
        root.insert(QStringLiteral("List"), records);
        if02.insert(QStringLiteral("root"), root);
        document.insert(QStringLiteral("IF02"), if02);
        return document;
    }
    default:
        return {};
    }
}

QString UploadPayload::payloadTextFor(int kind, const QVariantList &records)
{
    return compactJson(payloadFor(kind, records));
}

QString UploadPayload::sheetIdFor(const QVariantList &records)
{
    if (records.isEmpty())
        return QLatin1String("");
    const QString id = AirvendResponseItem::textOf(records.first().toMap().value(QStringLiteral("ProCode")));
    return id.isNull() ? QLatin1String("") : id;
}
