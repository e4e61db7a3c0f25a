/*
 * Keys images by a 64-bit hash. Integer and bool keys use their numeric value and all other keys
 * the qHash of their string form, so keys that hash alike share one entry: an int 1 and true, for
 * example.
 */
#include "platform/widgets/ImageCache.h"

#include <QHashFunctions>

quint64 ImageCache::hashOf(const QVariant &key)
{
    switch (key.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Bool:
        return quint64(key.toULongLong());
    default:
        return quint64(qHash(key.toString()));
    }
}

QImage ImageCache::getImageFrom(const QVariant &key, const QImage &image)
{
    // A null QVariant also counts as no key.
    if (!key.isValid() || key.isNull())
        return image;
    const quint64 h = hashOf(key);
    auto it = m_cache.constFind(h);
    if (it != m_cache.constEnd() && !it.value().isNull())
        return it.value();
    if (!image.isNull())
        m_cache.insert(h, image);
    return image;
}
