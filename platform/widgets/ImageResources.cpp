/*
 * Loads an icon sheet from the image resources and cuts it into equal tiles through Sprite, kept
 * in row order. Each subclass fixes the sheet name, tile size and grid in its constructor through
 * setUp. TagIcons adds a step that redraws an icon into a new bitmap at the screen's pixel ratio.
 */
#include "platform/widgets/ImageResources.h"

#include "platform/widgets/Sprite.h"
#include "platform/ui/Images.h"

#include <QGuiApplication>
#include <QPainter>

#include <cmath>

QImage ImageResources::getIcon(qint64 index) const
{
    if (index < 0 || index >= m_iconSets.size())
        return QImage();
    return m_iconSets.at(index);
}

void ImageResources::loadFromImage(const QImage &sheet)
{
    // Sprite cuts in whole pixels, so the size is rounded; 71.5 would become 72.
    const QSize tile(int(std::lround(m_iconSize.width())), int(std::lround(m_iconSize.height())));
    m_iconSets = Sprite::spritesWithSpriteSheetImage(sheet, tile);
}

void ImageResources::setUp(const QString &iconSetName, const QSizeF &iconSize, uint columns, uint rows)
{
    m_iconSetName = iconSetName;
    m_iconSize = iconSize;
    m_numberOfColumns = columns;
    m_numberOfRows = rows;
    // Columns and rows are only stored; the number of tiles follows from the sheet's own size
    // divided by the tile size.
    loadFromImage(Images::imageNamed(iconSetName));
}

TopBarIcons::TopBarIcons()
{
    setUp(QStringLiteral("topbar.png"), QSizeF(71, 56), 12, 1);
}

MenuIcons::MenuIcons()
{
    setUp(QStringLiteral("menu.png"), QSizeF(64, 64), 15, 2);
}

TagIcons::TagIcons()
{
    setUp(QStringLiteral("tagicon.png"), QSizeF(80, 80), 15, 2);
}

QImage TagIcons::getIcon(qint64 index, const QSizeF &newSize) const
{
    return imageWithImage(getIcon(index), newSize);
}

QImage TagIcons::imageWithImage(const QImage &image, const QSizeF &newSize)
{
    const qreal scale = qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
    // At a ratio of 2, a 30 by 30 request gives a 60 by 60 bitmap. Rounding up and the minimum of
    // 1 keep a fractional or zero size from giving an empty image.
    const QSize pixels(qMax(1, int(std::ceil(newSize.width() * scale))),
                       qMax(1, int(std::ceil(newSize.height() * scale))));
    QImage out(pixels, QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    out.setDevicePixelRatio(scale);
    if (!image.isNull()) {
        QPainter p(&out);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        // After setDevicePixelRatio the painter works in device-independent units, so the target
        // rectangle is newSize itself.
        p.drawImage(QRectF(QPointF(0, 0), newSize), image);
    }
    return out;
}
