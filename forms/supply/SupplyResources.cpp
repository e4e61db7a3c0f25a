/*
 * Reads the supplies JSON files bundled as Qt resources and gives each caller the part it needs: a
 * list of pairs, a whole map, one string list, or a map nested under a path. Every accessor goes
 * through jsonObjectResource, so a missing file or a top level that is not an object logs a
 * warning and gives an empty result.
 */
#include "forms/supply/SupplyResources.h"

#include "platform/Logging.h"
#include "store/Common.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

namespace
{
QVariantMap jsonObjectResource(const QString &name)
{
    QFile file(QStringLiteral(":/%1.json").arg(name));
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcForms) << "missing resource" << name;
        return {};
    }
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll());
    if (!doc.isObject()) {
        qCWarning(lcForms) << "resource is not a JSON object:" << name;
        return {};
    }
    return doc.object().toVariantMap();
}
} // namespace

QList<QPair<QString, QString>> SupplyResources::recycleTemplateMaterials()
{
    QList<QPair<QString, QString>> out;
    const QVariantMap names = jsonObjectResource(QStringLiteral("matRecycleTemplate"));
    // QVariantMap iterates in key order, so the pairs come sorted by material code as strings.
    for (auto it = names.constBegin(); it != names.constEnd(); ++it)
        out.append({it.key(), it.value().toString()});
    return out;
}

QVariantMap SupplyResources::offlineMaterialNames()
{
    return jsonObjectResource(QStringLiteral("offlineTemplate"));
}

QStringList SupplyResources::recyclePresetCodes()
{
    // A missing key gives a null QVariant, which converts to an empty list.
    return jsonObjectResource(QStringLiteral("recyclingPresets")).value(QStringLiteral("ItemCodeNeedRecycle")).toStringList();
}

QVariantMap SupplyResources::recycleRecordTemplate()
{
    const QVariant root =
        Common::getChildFromRoot(jsonObjectResource(QStringLiteral("supplyRecycling")), QStringLiteral("IF02>root"));
    // If any step of the path is missing or not a map, the conversions give an empty map.
    return root.toMap().value(QStringLiteral("List")).toMap();
}
