#include "platform/ui/Images.h"

#include "platform/Logging.h"

#include <QHash>
#include <QImageReader>

QString Images::resourcePath(const QString &name)
{
    return QStringLiteral(":/images/") + name;
}

namespace
{
// Pictures larger than this when decoded (full-screen backgrounds: 3 MB each) are read again when
// asked rather than kept: each is shown by one screen at a time, and keeping them all would hold
// tens of megabytes for the whole run. Small ones (icons, buttons) are asked for again and again.
constexpr qsizetype kKeptBytes = 256 * 1024;
} // namespace

QImage Images::imageNamed(const QString &name)
{
    static QHash<QString, QImage> cache;
    if (name.isEmpty())
        return QImage();
    auto it = cache.constFind(name);
    if (it != cache.constEnd())
        return it.value();
    QImageReader reader(resourcePath(name));
    QImage image = reader.read();
    if (image.isNull())
        qCWarning(lcPlatform) << "no picture" << name << reader.errorString();
    if (image.sizeInBytes() <= kKeptBytes)
        cache.insert(name, image);
    return image;
}

QPixmap Images::pixmapNamed(const QString &name)
{
    QImage image = imageNamed(name);
    return image.isNull() ? QPixmap() : QPixmap::fromImage(std::move(image));
}

QImage Images::imageWithColor(const QColor &color)
{
    QImage image(1, 1, QImage::Format_ARGB32);
    image.fill(color);
    return image;
}
