/*
 * Holds the cache settings and a process-wide instance owned by a function-local static, which
 * setSharedURLCache replaces; sharedURLCache() stays nullptr until one is installed.
 */
#include "shell/app/URLCache.h"

#include "platform/AppPaths.h"

#include <QNetworkDiskCache>

namespace
{
std::unique_ptr<URLCache> &shared()
{
    static std::unique_ptr<URLCache> cache;
    return cache;
}
} // namespace

// The disk folder is fixed here, under the library directory: "nsurlcache" becomes
// <library>/Caches/nsurlcache.
URLCache::URLCache(qint64 memoryCapacity, qint64 diskCapacity, const QString &diskPath)
    : m_memoryCapacity(memoryCapacity), m_diskCapacity(diskCapacity),
      m_diskPath(AppPaths::libraryDir() + QStringLiteral("/Caches/") + diskPath)
{
}

URLCache::~URLCache() = default;

QNetworkDiskCache *URLCache::createDiskCache() const
{
    // Each call builds a new cache over the same folder.
    auto *cache = new QNetworkDiskCache;
    cache->setCacheDirectory(m_diskPath);
    cache->setMaximumCacheSize(m_diskCapacity);
    return cache;
}

URLCache *URLCache::sharedURLCache()
{
    return shared().get();
}

void URLCache::setSharedURLCache(std::unique_ptr<URLCache> cache)
{
    shared() = std::move(cache);
}
