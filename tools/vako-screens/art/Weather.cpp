// Weather animations: nine frames (96 x 96) per condition, played over two seconds, and a still for none.
#include "tools/vako-screens/art/ArtKit.h"

#include <cmath>

using namespace Art;

namespace {
// Side in pixels of every weather image.
const int S = 96;

// The rounded base and two circles overlap; winding fill and simplified() merge them into one
// outline, so the faint pen traces only the cloud's edge. A vertical gradient runs from top to
// bottom across the cloud's height, scaled with it.
void cloud(QPainter &p, const QPointF &c, double scale, const QColor &top, const QColor &bottom)
{
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    path.addRoundedRect(QRectF(c.x() - 30 * scale, c.y() - 4 * scale, 60 * scale, 22 * scale), 11 * scale, 11 * scale);
    path.addEllipse(QPointF(c.x() - 12 * scale, c.y() - 4 * scale), 13 * scale, 13 * scale);
    path.addEllipse(QPointF(c.x() + 8 * scale, c.y() - 8 * scale), 17 * scale, 17 * scale);
    QLinearGradient g(0, c.y() - 25 * scale, 0, c.y() + 18 * scale);
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.setPen(QPen(QColor(0, 0, 0, 40), 1));
    p.setBrush(g);
    p.drawPath(path.simplified());
}

// Rays are drawn in a frame translated to c and turned by phase * 45 degrees. Each of the eight
// rays has a length that wobbles with a sine offset by its index. The disc is drawn after the
// restore, in the caller's coordinates.
void sun(QPainter &p, const QPointF &c, double r, double phase)
{
    p.save();
    p.translate(c);
    p.rotate(phase * 45);
    p.setPen(QPen(QColor(255, 200, 60), 4, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 8; ++i) {
        p.drawLine(QPointF(0, -r - 5), QPointF(0, -r - 12 - 2 * std::sin(phase * 6.28 + i)));
        p.rotate(45);
    }
    p.restore();
    // The highlight's focus sits up and to the left of the centre.
    QRadialGradient g(c - QPointF(r * 0.3, r * 0.3), r * 1.3);
    g.setColorAt(0, QColor(255, 240, 150));
    g.setColorAt(1, QColor(255, 176, 30));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(c, r, r);
}

// t = f / 9 runs from 0 to 8/9 over frames 0 to 8. The sines of t * 6.283 would repeat at f = 9,
// so the last frame leads smoothly back to the first. An unknown kind adds no drawing.
QImage frame(const QString &kind, int f)
{
    QImage img = canvas(S, S);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const double t = f / 9.0;
    const double drift = 3 * std::sin(t * 6.283);
    const QColor white(250, 252, 255), light(214, 222, 232), grey(150, 160, 174), dark(96, 104, 120);
    if (kind == QLatin1String("sunny")) {
        sun(p, QPointF(48, 48), 20, t);
    } else if (kind == QLatin1String("cloudy")) {
        sun(p, QPointF(60, 34), 15, t);
        cloud(p, QPointF(42 + drift, 58), 1.0, white, light);
    } else if (kind == QLatin1String("thick_cloudy")) {
        cloud(p, QPointF(58 - drift, 38), 0.8, light, grey);
        cloud(p, QPointF(42 + drift, 60), 1.0, grey.lighter(120), dark);
    } else if (kind == QLatin1String("rain") || kind == QLatin1String("thunder") || kind == QLatin1String("snow")) {
        const bool storm = kind == QLatin1String("thunder");
        const bool snow = kind == QLatin1String("snow");
        for (int i = 0; i < 6; ++i) {
            const double x = 26 + i * 9;
            // Each drop falls 4 px per frame inside a 30 px band from y 58, and wraps back to the
            // top: i = 2 and f = 5 give (14 + 20) mod 30 = 4, so y = 62.
            const double y = 58 + std::fmod(i * 7 + f * 4.0, 30);
            if (snow) {
                p.setPen(Qt::NoPen);
                p.setBrush(QColor(240, 248, 255));
                p.drawEllipse(QPointF(x + 2 * std::sin(f + i), y), 3, 3);
            } else {
                p.setPen(QPen(QColor(90, 170, 240), 3, Qt::SolidLine, Qt::RoundCap));
                p.drawLine(QPointF(x, y), QPointF(x - 3, y + 8));
            }
        }
        // The bolt shows on frames 1, 4 and 7 only.
        if (storm && (f % 3 == 1)) {
            QPolygonF bolt({QPointF(50, 50), QPointF(40, 70), QPointF(49, 70), QPointF(42, 90), QPointF(60, 64),
                            QPointF(51, 64), QPointF(58, 50)});
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(255, 220, 60));
            p.drawPolygon(bolt);
        }
        // The cloud is drawn last so it covers the tops of the drops and the bolt.
        cloud(p, QPointF(48 + drift * 0.5, 40), 1.05, storm ? grey : light, storm ? dark : grey);
    } else if (kind == QLatin1String("mist")) {
        for (int i = 0; i < 5; ++i) {
            const double y = 26 + i * 12;
            const double shift = 6 * std::sin(t * 6.283 + i);
            // Lower lines fade, with alpha 200, 180, down to 120. Odd rows are moved and shortened
            // to stagger the bands.
            p.setPen(QPen(QColor(210, 218, 228, 200 - i * 20), 6, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(18 + shift + (i % 2) * 8, y), QPointF(78 + shift - (i % 2) * 6, y));
        }
    }
    p.end();
    return img;
}

// A grey cloud with "N/A" across it, used when no condition is given.
QImage notAvailable()
{
    QImage img = canvas(S, S);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    cloud(p, QPointF(48, 52), 1.05, QColor(200, 206, 214), QColor(140, 148, 160));
    p.setFont(font(22, true));
    p.setPen(QColor(60, 66, 78));
    p.drawText(QRectF(18, 40, 60, 30), Qt::AlignCenter, QStringLiteral("N/A"));
    p.end();
    return img;
}
} // namespace

// Files are named weather_<kind>001 to 009; file number f holds frame f - 1, zero-padded to three
// digits.
void drawWeather(const QString &dir)
{
    const QStringList kinds{QStringLiteral("cloudy"), QStringLiteral("sunny"), QStringLiteral("thick_cloudy"),
                            QStringLiteral("thunder"), QStringLiteral("rain"), QStringLiteral("snow"),
                            QStringLiteral("mist")};
    for (const QString &k : kinds) {
        for (int f = 1; f <= 9; ++f)
            save(frame(k, f - 1), dir, QStringLiteral("weather_%1%2.png").arg(k).arg(f, 3, 10, QLatin1Char('0')));
    }
    save(notAvailable(), dir, QStringLiteral("weather_na.png"));
}
