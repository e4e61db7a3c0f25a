/*
 * Static helpers over the seven queue files; each call opens the files through its own
 * DictManager, and nothing is cached between calls.
 */
#include "sync/upload/UploadQueue.h"

#include "sync/upload/UploadPayload.h"

#include "store/DictManager.h"

QList<QVariantList> UploadQueue::loadQueue(QStringList *unreadable)
{
    QList<QVariantList> queues;
    DictManager manager;
    for (const QString &file : UploadPayload::savedDataFiles()) {
        manager.setDataFile(file);
        // Passing true adds "_PKEY" to each record; an unreadable file still adds an empty list,
        // so the result always holds one entry per file.
        const std::optional<QVariantList> records = manager.readArrayWithPK(true);
        if (!records && unreadable)
            unreadable->append(file);
        queues.append(records.value_or(QVariantList()));
    }
    return queues;
}

bool UploadQueue::isAllEmpty(const QList<QVariantList> &queues)
{
    for (const QVariantList &records : queues) {
        if (!records.isEmpty())
            return false;
    }
    return true;
}

bool UploadQueue::deleteRecord(int kind, int row)
{
    const QStringList files = UploadPayload::savedDataFiles();
    // row is only checked for being negative; a row past the end is left to delByRowNo, whose
    // result is returned.
    if (kind < 0 || kind >= files.size() || row < 0)
        return false;
    DictManager manager(files.at(kind));
    return manager.delByRowNo(quint64(row));
}

QVariantList UploadQueue::recordsToSend(int kind)
{
    const QStringList files = UploadPayload::savedDataFiles();
    if (kind < 0 || kind >= files.size())
        return {};
    DictManager manager(files.at(kind));
    return manager.loadArrayWithPK(false);
}
