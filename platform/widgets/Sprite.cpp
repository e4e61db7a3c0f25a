/*
 * Cuts a sheet into tiles from left to right and top to bottom, numbering each tile as it goes.
 * Tiles before the range are skipped, and cutting stops once the range's length is reached. The
 * two-argument form passes a range with no end, so it gives the whole sheet.
 */
#include "platform/widgets/Sprite.h"

#include <limits>

QList<QImage> Sprite::spritesWithSpriteSheetImage(const QImage &sheet, const QSize &spriteSize)
{
    return spritesWithSpriteSheetImage(sheet, Range{0, std::numeric_limits<qint64>::max()}, spriteSize);
}

QList<QImage> Sprite::spritesWithSpriteSheetImage(const QImage &sheet, const Range &range, const QSize &spriteSize)
{
    QList<QImage> tiles;
    // A zero side would never advance along the sheet.
    if (sheet.isNull() || spriteSize.width() <= 0 || spriteSize.height() <= 0 || range.length <= 0 ||
        range.location < 0)
        return tiles;
    const int w = spriteSize.width();
    const int h = spriteSize.height();
    qint64 index = 0;
    for (int y = 0; y < sheet.height(); y += h) {
        for (int x = 0; x < sheet.width(); x += w) {
            // index counts every tile visited, skipped or kept, so location is a tile number on
            // the sheet.
            if (index++ < range.location)
                continue;
            // Edge tiles are clipped: a sheet 100 pixels wide cut at 30 gives widths 30, 30, 30
            // and 10.
            QImage tile = sheet.copy(QRect(x, y, qMin(w, sheet.width() - x), qMin(h, sheet.height() - y)));
            // Tiles keep the sheet's pixel ratio, so they draw at the same logical size.
            tile.setDevicePixelRatio(sheet.devicePixelRatio());
            tiles.append(tile);
            if (tiles.size() >= range.length)
                return tiles;
        }
    }
    return tiles;
}
