#pragma once

#include <QHash>
#include <QImage>
#include <QVariant>

// Images kept under the hash of a key (a number keys by its value). Callers probe with a null image,
// build the image on a miss and store it with a second call.
class ImageCache
{
public:
    // No key (an invalid QVariant): the given image, nothing stored. A stored image for the key wins over
    // the given one; otherwise a given image is stored and returned (a null image when none was given).
    QImage getImageFrom(const QVariant &key, const QImage &image = QImage());
    void clearCache() { m_cache.clear(); }
    qint64 count() const { return m_cache.size(); }

    static quint64 hashOf(const QVariant &key);

private:
    QHash<quint64, QImage> m_cache;
};
