#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QString>

#include <functional>

// Small drawing kit for the generated pictures. Everything is seeded, so a run draws the same pictures.
namespace Art {

QImage canvas(int w, int h, const QColor &fill = Qt::transparent);
// A soft blur (three box passes) of the whole image.
void blur(QImage &image, int radius);
// Smooth value noise in [0, 1] and its fractal sum.
double noise(double x, double y, quint32 seed);
double fbm(double x, double y, int octaves, quint32 seed);
double hash01(int x, int y, quint32 seed);
// A vertical gradient over the whole image.
void verticalGradient(QImage &image, const QList<QPair<double, QColor>> &stops);
// Clouds of the colour over the image where the noise rises above the threshold.
void clouds(QImage &image, const QColor &color, double scale, double threshold, double softness, quint32 seed,
            double yFrom = 0.0, double yTo = 1.0);
QFont font(int pixelSize, bool bold = false, const QString &family = QString());
// Saves into dir, reports and counts the file.
bool save(const QImage &image, const QString &dir, const QString &name, int quality = -1);
int savedCount();

// A round badge with a fill, thin light rim and soft shadow, as used by the tag icons.
void badge(QPainter &p, const QRectF &r, const QColor &fill);
// Text centred in a rectangle, sized to fit its width.
void centredText(QPainter &p, const QRectF &r, const QString &text, const QColor &color, int maxPixelSize,
                 bool bold = true);
QPen linePen(const QColor &color, double width);

} // namespace Art
