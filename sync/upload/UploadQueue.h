#pragma once

#include <QList>
#include <QStringList>
#include <QVariantList>

// The seven offline record queues as the upload list shows them, read afresh from disk each time.
class UploadQueue
{
public:
    UploadQueue() = delete;

    // One list per kind, each the queue's records in ascending key order with "_PKEY" added; an
    // empty list for a missing or empty file, and for one that cannot be read, whose name then goes
    // into unreadable (in kind order) when given.
    static QList<QVariantList> loadQueue(QStringList *unreadable = nullptr);
    static bool isAllEmpty(const QList<QVariantList> &queues);
    // Removes the row-th record (in key order) of a kind's queue; false when there is none.
    static bool deleteRecord(int kind, int row);
    // Records of a kind as stored, without "_PKEY".
    static QVariantList recordsToSend(int kind);
};
