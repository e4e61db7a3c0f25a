#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariantMap>

// The supplies resources the application ships: material lists, the smart filter's presets and the
// recycling-sheet template.
namespace SupplyResources
{
// (code, name) of "matRecycleTemplate" (the hand-written sheet's materials) in code order.
QList<QPair<QString, QString>> recycleTemplateMaterials();
// Code → name of every material code that a stored sheet may hold ("offlineTemplate").
QVariantMap offlineMaterialNames();
// "ItemCodeNeedRecycle" of "recyclingPresets".
QStringList recyclePresetCodes();
// The record template: "IF02" > "root" > "List" of "supplyRecycling"; empty when unreadable.
QVariantMap recycleRecordTemplate();
} // namespace SupplyResources
