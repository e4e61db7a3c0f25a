#pragma once

#include <QString>

#include <memory>

class QNetworkDiskCache;

// The shared cache of web answers: a memory budget and a disk cache in Library/Caches/<diskPath>.
class URLCache
{
public:
    URLCache(qint64 memoryCapacity, qint64 diskCapacity, const QString &diskPath);
    ~URLCache();

    qint64 memoryCapacity() const { return m_memoryCapacity; }
    qint64 diskCapacity() const { return m_diskCapacity; }
    // The folder of the disk cache.
    QString diskPath() const { return m_diskPath; }
    // A disk cache over the folder for one network access manager (the caller takes ownership).
    QNetworkDiskCache *createDiskCache() const;

    static URLCache *sharedURLCache();
    // Takes ownership; replaces the cache installed before.
    static void setSharedURLCache(std::unique_ptr<URLCache> cache);

private:
    qint64 m_memoryCapacity;
    qint64 m_diskCapacity;
    QString m_diskPath;
};
