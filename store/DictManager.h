#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

#include <exception>
#include <optional>

// Raised by DictManager when used before a file name was given; the one exception the store layer
// throws. name() is "No file given.", reason() "You must define a file first".
class StoreException : public std::exception
{
public:
    StoreException(const QString &name, const QString &reason);
    QString name() const { return m_name; }
    QString reason() const { return m_reason; }
    const char *what() const noexcept override { return m_what.constData(); }

private:
    QString m_name;
    QString m_reason;
    QByteArray m_what;
};

// The offline record queues, in the order the upload screen lists them (upload kinds 0 to 6).
namespace QueueFiles {
inline constexpr char MembershipApplication[] = "MembershipApplication.plist";
inline constexpr char PassengerPreference[] = "PassengerPreference.plist";
inline constexpr char ServiceEventRecords[] = "ServiceEventRecords.plist";
inline constexpr char Feedback[] = "Feedback.plist";
inline constexpr char UpgradeInvoice[] = "UpgradeInvoice.plist";
inline constexpr char ShoppingOrder[] = "ShoppingOrder.plist";
inline constexpr char SupplyRecycle[] = "SupplyRecycle.plist";
// All seven, index = upload kind.
QStringList all();
} // namespace QueueFiles

// One offline record queue: a property-list dictionary from record key to record in
// Documents/<folder>/<dataFile>. Nothing is cached: each operation reads the file afresh and each
// change rewrites it atomically. A file that cannot be read is never overwritten, so a damaged
// queue keeps whatever can still be rescued from it.
class DictManager
{
public:
    // The key a listed record carries when asked for (never stored by the manager itself).
    static constexpr char PKeyField[] = "_PKEY";

    DictManager() = default;
    explicit DictManager(const QString &dataFile) : m_dataFile(dataFile) {}

    QString dataFile() const { return m_dataFile; }
    void setDataFile(const QString &dataFile) { m_dataFile = dataFile; }
    // Null means "OfflineData" (set to it at the first path request).
    QString folder() const { return m_folder; }
    void setFolder(const QString &folder) { m_folder = folder; }

    // Full path of the queue file; creates the folder (with its parents) when missing.
    // Throws StoreException "No file given." while dataFile is null.
    QString getDataFilePath();

    // The whole file, key to record; empty when there is no file, nullopt when it is unreadable: not a
    // property list, its root not a dictionary, or one of its records not a dictionary (such a record
    // could be neither listed nor sent, and rewriting or deleting the file would lose it).
    std::optional<QVariantMap> loadDict();
    // Records in ascending key order (UTF-16 code units, so "10" < "9" and "B" < "a"); each copy
    // carries its key under "_PKEY" when withPK. Empty when the file is missing or unreadable.
    QVariantList loadArrayWithPK(bool withPK);
    // The same records, but nullopt when the file is unreadable, so that a caller can tell a damaged
    // queue from an empty one.
    std::optional<QVariantList> readArrayWithPK(bool withPK);
    QVariantList loadArray() { return loadArrayWithPK(true); }

    // Stores the record under the key, replacing an earlier one. False (file untouched) when the
    // file cannot be read, the record or its key holds what XML cannot (a control character, a null value), or
    // the new file cannot be written. The file stays XML unless it already holds texts that only the binary
    // format keeps; then it is rewritten in that format, every other record as it was.
    bool saveData(const QVariantMap &record, const QString &key);
    // Removes the key (an absent key changes nothing) and rewrites the file; false as saveData.
    bool delKey(const QString &key);
    // Removes the n-th record of loadArray's order; false and nothing changed when n is out of range.
    bool delByRowNo(quint64 rowNo);

    // A copy in which every top-level null value is ""; nested values are left as they are.
    static QVariantMap dictionaryByReplacingNullsWithStrings(const QVariantMap &dictionary);

    // What saveData would refuse in a new record: the paths ("a/0/b") of the fields holding what XML cannot
    // (a control character typed or pasted, a null value), and "" for a key that cannot be stored. Empty
    // when the record can be stored.
    static QStringList unstorableFields(const QVariantMap &record, const QString &key);
    // The crew's message for such a record: what to change, not that the storage failed.
    static QString unstorableTextMessage();

private:
    bool writeDict(const QString &path, const QVariantMap &dict);

    QString m_dataFile;
    QString m_folder;
};
