#include "store/DictManager.h"

#include "platform/AppPaths.h"
#include "platform/Logging.h"
#include "platform/PlistIO.h"

#include <QDir>
#include <QFileInfo>

StoreException::StoreException(const QString &name, const QString &reason)
    : m_name(name), m_reason(reason), m_what((name + QLatin1Char(' ') + reason).toUtf8())
{
}

QStringList QueueFiles::all()
{
    return {QString::fromLatin1(MembershipApplication), QString::fromLatin1(PassengerPreference),
            QString::fromLatin1(ServiceEventRecords),   QString::fromLatin1(Feedback),
            QString::fromLatin1(UpgradeInvoice),        QString::fromLatin1(ShoppingOrder),
            QString::fromLatin1(SupplyRecycle)};
}

QString DictManager::getDataFilePath()
{
    if (m_dataFile.isNull())
        throw StoreException(QStringLiteral("No file given."), QStringLiteral("You must define a file first"));
    if (m_folder.isNull())
        m_folder = QStringLiteral("OfflineData");
    const QString dir = AppPaths::documentsDir() + QLatin1Char('/') + m_folder;
    if (!QFileInfo(dir).isDir() && !QDir().mkpath(dir))
        qCWarning(lcStore) << "cannot create queue folder" << m_folder;
    return dir + QLatin1Char('/') + m_dataFile;
}

std::optional<QVariantMap> DictManager::loadDict()
{
    const QString path = getDataFilePath();
    if (!QFileInfo::exists(path))
        return QVariantMap();
    const std::optional<QVariant> root = PlistIO::readFile(path);
    if (!root || root->typeId() != QMetaType::QVariantMap) {
        qCWarning(lcStore) << "queue file is not a readable property list:" << m_dataFile;
        return std::nullopt;
    }
    QVariantMap dict = root->toMap();
    for (auto it = dict.cbegin(); it != dict.cend(); ++it) {
        if (it.value().typeId() != QMetaType::QVariantMap) {
            qCWarning(lcStore) << "queue file holds a record that is not a dictionary:" << m_dataFile;
            return std::nullopt;
        }
    }
    return dict;
}

QVariantList DictManager::loadArrayWithPK(bool withPK)
{
    return readArrayWithPK(withPK).value_or(QVariantList());
}

std::optional<QVariantList> DictManager::readArrayWithPK(bool withPK)
{
    const std::optional<QVariantMap> dict = loadDict();
    if (!dict)
        return std::nullopt;
    QVariantList result;
    result.reserve(dict->size());
    // QVariantMap iterates in QString order: UTF-16 code units, case-sensitive, no numeric compare.
    for (auto it = dict->constBegin(); it != dict->constEnd(); ++it) {
        QVariantMap record = it.value().toMap();
        if (withPK)
            record.insert(QString::fromLatin1(PKeyField), it.key());
        result.append(record);
    }
    return result;
}

bool DictManager::writeDict(const QString &path, const QVariantMap &dict)
{
    // A file that another writer left in the binary format may hold texts that XML cannot (a control
    // character, a NUL): its records are then written back in that format, each as it was, so that one of
    // them never keeps another from being removed or added. Records hold identity numbers, phones and
    // addresses: owner-only, like the store.
    if (PlistIO::writeFile(path, dict, true, PlistIO::Format::XmlOrBinary))
        return true;
    qCWarning(lcStore) << "queue file not written, old content kept:" << m_dataFile;
    return false;
}

bool DictManager::saveData(const QVariantMap &record, const QString &key)
{
    const QString path = getDataFilePath();
    if (key.isNull()) {
        qCWarning(lcStore) << "record without key not saved in" << m_dataFile;
        return false;
    }
    // What this system stores anew is what any XML reader can read, its key as much as its texts: a key that
    // XML cannot hold would turn the whole queue binary, beyond standard readers.
    if (!PlistIO::fitsInXml(key)) {
        // The key may identify a passenger: it stays out of the log.
        qCWarning(lcStore) << "record key cannot be stored in a property list, not saved in" << m_dataFile;
        return false;
    }
    if (PlistIO::toXml(record).isEmpty()) {
        qCWarning(lcStore) << "record cannot be stored in a property list, not saved in" << m_dataFile;
        return false;
    }
    std::optional<QVariantMap> dict = loadDict();
    if (!dict)
        return false;
    dict->insert(key, record);
    return writeDict(path, *dict);
}

bool DictManager::delKey(const QString &key)
{
    const QString path = getDataFilePath();
    std::optional<QVariantMap> dict = loadDict();
    if (!dict)
        return false;
    dict->remove(key);
    return writeDict(path, *dict);
}

bool DictManager::delByRowNo(quint64 rowNo)
{
    const QString path = getDataFilePath();
    std::optional<QVariantMap> dict = loadDict();
    if (!dict)
        return false;
    if (rowNo >= static_cast<quint64>(dict->size())) {
        qCWarning(lcStore) << "no row" << rowNo << "in" << m_dataFile;
        return false;
    }
    dict->erase(std::next(dict->begin(), static_cast<qsizetype>(rowNo)));
    return writeDict(path, *dict);
}

QStringList DictManager::unstorableFields(const QVariantMap &record, const QString &key)
{
    QStringList fields;
    PlistIO::writablePart(record, &fields);
    if (!PlistIO::fitsInXml(key))
        fields.append(QString());
    return fields;
}

QString DictManager::unstorableTextMessage()
{
    return QStringLiteral("填写的内容含有无法保存的控制字符，请删除后重试。");
}

QVariantMap DictManager::dictionaryByReplacingNullsWithStrings(const QVariantMap &dictionary)
{
    QVariantMap copy = dictionary;
    for (auto it = copy.begin(); it != copy.end(); ++it) {
        // Invalid values and the JSON reader's null (std::nullptr_t) alike.
        if (it.value().isNull())
            it.value() = QString(QLatin1String(""));
    }
    return copy;
}
