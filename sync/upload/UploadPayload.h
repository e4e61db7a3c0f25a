#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

// The seven kinds of offline records the upload screen sends, in the order it sends them.
namespace UploadKind {
enum : int {
    MembershipApplication = 0,
    PassengerPreference = 1,
    ServiceEvent = 2,
    Feedback = 3,
    UpgradeInvoice = 4,
    ShoppingOrder = 5,
    SupplyRecycle = 6,
    Count = 7
};
inline bool isOrderKind(int kind)
{
    return kind == UpgradeInvoice || kind == ShoppingOrder;
}
} // namespace UploadKind

// What is sent for each kind: the queue file, the group title and the payload built from the records.
class UploadPayload
{
public:
    UploadPayload() = delete;

    // Index = kind.
    static QStringList savedDataFiles();
    static QStringList groupNames();

    // The JSON resource ":/<name>.json" as a dictionary; empty when missing or not an object.
    static QVariantMap jsonResource(const QString &name);
    // Compact JSON text (no white space) of a dictionary or list, every character that XML cannot hold written as
    // its \uXXXX escape, so that it can stand in a request.
    static QString compactJson(const QVariant &value);

    // The payload of a kind for its queued records (each as stored, without "_PKEY"), as a value and
    // as the JSON text sent.
    static QVariant payloadFor(int kind, const QVariantList &records);
    static QString payloadTextFor(int kind, const QVariantList &records);
    // The recycling sheet's id: "ProCode" of the first record; "" otherwise.
    static QString sheetIdFor(const QVariantList &records);
};
