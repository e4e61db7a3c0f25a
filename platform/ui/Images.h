#pragma once

#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QString>

// Pictures among the application's resources (":/images/<name>"); small ones are read once and kept.
class Images
{
public:
    // A null image when there is no such picture.
    static QImage imageNamed(const QString &name);
    static QPixmap pixmapNamed(const QString &name);
    static QString resourcePath(const QString &name);
    // A one-pixel image of the colour, alpha kept (a stretchable button background).
    static QImage imageWithColor(const QColor &color);
};
