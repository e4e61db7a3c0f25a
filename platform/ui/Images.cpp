#include "platform/ui/Images.h"

#include "platform/Logging.h"

#include <QHash>
#include <QImageReader>

QString Images::resourcePath(const QString &name)
{
    return QStringLiteral(":/images/") + name;
}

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
    cache.insert(name, image);
    return image;
}

QPixmap Images::pixmapNamed(const QString &name)
{
    const QImage image = imageNamed(name);
    return image.isNull() ? QPixmap() : QPixmap::fromImage(image);
}

QImage Images::imageWithColor(const QColor &color)
{
    QImage image(1, 1, QImage::Format_ARGB32);
    image.fill(color);
    return image;
}
