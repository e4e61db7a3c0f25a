#pragma once

#include <QFont>

// The light face the flight screens write in, at a pixel size.
inline QFont lightFont(double pixelSize)
{
    QFont font(QStringLiteral("HelveticaNeue-Light"));
    font.setPixelSize(qMax(1, int(pixelSize)));
    font.setWeight(QFont::Light);
    return font;
}
