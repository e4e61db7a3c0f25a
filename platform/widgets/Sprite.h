#pragma once

#include <QImage>
#include <QList>
#include <QSize>

// Cutting a sprite sheet into tiles, row by row from the top left. Sizes are in the sheet's pixels;
// tiles at the right and bottom edges are narrower or lower when the sheet is not a whole number of tiles.
class Sprite
{
public:
    struct Range {
        qint64 location = 0;
        qint64 length = 0;
    };

    // Every tile of the sheet.
    static QList<QImage> spritesWithSpriteSheetImage(const QImage &sheet, const QSize &spriteSize);
    // Tiles location .. location + length - 1; none for a null sheet, a tile size with a zero side or a
    // zero length.
    static QList<QImage> spritesWithSpriteSheetImage(const QImage &sheet, const Range &range, const QSize &spriteSize);
};
