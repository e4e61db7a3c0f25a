// Full-screen background pictures (1024 x 768): calm, dark enough under white text.
#include "tools/vako-screens/art/ArtKit.h"

#include <QRandomGenerator>

#include <cmath>

using namespace Art;

namespace {
// Every background is drawn at this size, and all positions below are absolute pixels for it.
const int W = 1024;
const int H = 768;

// Darkens toward the edges: fully clear out to 55% of a 768-px radius, reaching alpha 255 *
// strength at the radius. The corners lie 640 px from the centre, about 0.83 of the radius, so
// with strength 0.35 they get roughly alpha 56 rather than the full 89.
void vignette(QImage &img, double strength)
{
    QPainter p(&img);
    QRadialGradient g(W / 2.0, H / 2.0, W * 0.75);
    g.setColorAt(0.55, QColor(0, 0, 0, 0));
    g.setColorAt(1.0, QColor(0, 0, 0, int(255 * strength)));
    p.fillRect(img.rect(), g);
}

QImage sky()
{
    QImage img = canvas(W, H);
    verticalGradient(img, {{0, QColor(18, 64, 132)}, {0.55, QColor(64, 132, 204)}, {1, QColor(170, 208, 236)}});
    // A broad layer of large clouds over the whole sky, then smaller ones from 45% of the height
    // down, faded in at the top of their band only; the different seeds keep the two layers from
    // lining up.
    clouds(img, QColor(255, 255, 255, 235), 260, 0.52, 0.22, 11);
    clouds(img, QColor(236, 242, 250, 200), 120, 0.60, 0.18, 12, 0.45, 1.0);
    vignette(img, 0.35);
    return img;
}

QImage fog()
{
    QImage img = canvas(W, H);
    verticalGradient(img, {{0, QColor(58, 70, 84)}, {0.6, QColor(120, 134, 146)}, {1, QColor(160, 170, 178)}});
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // Ridges one behind the other, fading into the mist.
    for (int layer = 0; layer < 5; ++layer) {
        QPainterPath ridge;
        // Each ridge sits 70 px lower than the one before (360 down to 640) and rises up to 120 px
        // above its base, since fbm stays below 1.
        const double base = 360 + layer * 70;
        ridge.moveTo(0, H);
        for (int x = 0; x <= W; x += 8) {
            const double y = base - 120 * fbm(x / 260.0, layer * 3.1, 4, 40 + layer);
            ridge.lineTo(x, y);
        }
        ridge.lineTo(W, H);
        // Later ridges are drawn over earlier ones, lighter (shade 40 to 104) and less opaque
        // (alpha 200 to 152).
        const int shade = 40 + layer * 16;
        p.fillPath(ridge, QColor(shade, shade + 10, shade + 18, 200 - layer * 12));
        // The painter is ended before clouds writes pixels directly and begun again afterwards;
        // begin resets render hints, so antialiasing is set again. The mist band runs from 80 px
        // above the ridge base to 60 px below it, capped at the bottom of the image.
        p.end();
        clouds(img, QColor(205, 212, 218, 150), 220, 0.55, 0.3, 50 + layer, (base - 80) / H, qMin(1.0, (base + 60) / H));
        p.begin(&img);
        p.setRenderHint(QPainter::Antialiasing);
    }
    p.end();
    vignette(img, 0.3);
    return img;
}

QImage flower()
{
    QImage img = canvas(W, H);
    verticalGradient(img, {{0, QColor(40, 12, 44)}, {1, QColor(96, 30, 72)}});
    // The petals go on their own transparent canvas so they can be blurred without blurring the
    // backdrop.
    QImage petals = canvas(W, H);
    {
        QPainter p(&petals);
        p.setRenderHint(QPainter::Antialiasing);
        const QPointF c(690, 420);
        for (int ring = 0; ring < 3; ++ring) {
            // Three rings of 12, 10 and 8 petals with lengths 300, 210 and 120, each ring turned
            // 15 degrees further; every petal is an ellipse reaching out from the centre, 0.44 of
            // its length wide.
            const int n = 12 - ring * 2;
            const double len = 300 - ring * 90;
            for (int i = 0; i < n; ++i) {
                p.save();
                p.translate(c);
                p.rotate(i * 360.0 / n + ring * 15);
                QLinearGradient g(0, 0, len, 0);
                g.setColorAt(0, QColor(255, 214, 232, 230));
                g.setColorAt(1, QColor(214, 72, 132, 160 - ring * 20));
                p.setBrush(g);
                p.setPen(Qt::NoPen);
                p.drawEllipse(QRectF(0, -len * 0.22, len, len * 0.44));
                p.restore();
            }
        }
        p.setBrush(QColor(255, 220, 120, 230));
        p.drawEllipse(c, 34, 34);
    }
    // A heavily blurred copy is drawn first as a glow, then the lightly blurred petals over it at
    // 85% opacity.
    QImage soft = petals;
    blur(soft, 26);
    blur(petals, 3);
    QPainter p(&img);
    p.drawImage(0, 0, soft);
    p.setOpacity(0.85);
    p.drawImage(0, 0, petals);
    p.end();
    vignette(img, 0.55);
    return img;
}

QImage mountainsWater()
{
    QImage img = canvas(W, H);
    verticalGradient(img, {{0, QColor(24, 36, 74)}, {0.45, QColor(214, 132, 104)}, {0.56, QColor(238, 188, 140)},
                           {0.56, QColor(40, 52, 84)}, {1, QColor(14, 22, 42)}});
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const double horizon = H * 0.56;
    // Three ranges, drawn back to front: the noise scale shrinks from 340 to 180 so nearer ranges
    // are more jagged, and the peak factor (60 + 40 * layer) * (1.6 - 0.3 * layer) grows from 96
    // to 140 px.
    for (int layer = 0; layer < 3; ++layer) {
        QPainterPath m;
        m.moveTo(0, horizon);
        for (int x = 0; x <= W; x += 6) {
            const double n = fbm(x / (340.0 - layer * 80), layer * 7.0, 5, 70 + layer);
            m.lineTo(x, horizon - (60 + layer * 40) * (0.3 + n) * (1.6 - layer * 0.3));
        }
        m.lineTo(W, horizon);
        const QColor c = QColor(30 + layer * 6, 30 + layer * 8, 56 + layer * 10, 255);
        p.fillPath(m, c);
        // The mirror image in the water, darker and broken by ripples below.
        QTransform flip;
        // Translating by twice the horizon and flipping y maps each y to 2 * horizon - y,
        // mirroring the range about the horizon line.
        flip.translate(0, 2 * horizon).scale(1, -1);
        p.fillPath(flip.map(m), QColor(c.red(), c.green(), c.blue(), 120));
    }
    p.setPen(QPen(QColor(255, 220, 190, 60), 2));
    // Ninety faint strokes for ripples: raising the hash to the power 1.5 crowds them toward the
    // horizon, and their lengths run from 30 to 150 px.
    for (int i = 0; i < 90; ++i) {
        const double y = horizon + 6 + std::pow(hash01(i, 1, 9), 1.5) * (H - horizon);
        const double x = hash01(i, 2, 9) * W;
        const double len = 30 + hash01(i, 3, 9) * 120;
        p.drawLine(QPointF(x, y), QPointF(x + len, y));
    }
    p.end();
    vignette(img, 0.35);
    return img;
}

QImage stars()
{
    QImage img = canvas(W, H);
    verticalGradient(img, {{0, QColor(4, 8, 24)}, {0.7, QColor(14, 26, 60)}, {1, QColor(30, 44, 84)}});
    // A faint band of the Milky Way across the sky.
    for (int y = 0; y < H; ++y) {
        auto *line = reinterpret_cast<QRgb *>(img.scanLine(y));
        for (int x = 0; x < W; ++x) {
            // d measures the distance from the line y = 0.55x + 120, scaled so the band fades to
            // nothing at d = 1; noise breaks it up.
            const double d = std::abs((x * 0.55 - y) + 120) / 260.0;
            const double band = std::max(0.0, 1 - d) * fbm(x / 90.0, y / 90.0, 5, 81);
            const QColor b = QColor::fromRgba(line[x]);
            const int add = int(70 * band * band);
            // The brightness added is 70 * band^2 with 10 extra on blue, clamped at 255, and the
            // pixel is written fully opaque.
            line[x] = qRgb(qMin(255, b.red() + add), qMin(255, b.green() + add), qMin(255, b.blue() + add + 10));
        }
    }
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < 900; ++i) {
        const double x = hash01(i, 0, 5) * W;
        const double y = hash01(i, 1, 5) * H;
        // The sixth power makes most stars tiny: a hash of 0.5 gives m of about 0.016 and a radius
        // near 0.53 px, and only hashes near 1 reach the full 2.7 px.
        const double m = std::pow(hash01(i, 2, 5), 6);
        const double r = 0.5 + m * 2.2;
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 250, 235, int(110 + 145 * hash01(i, 3, 5))));
        p.drawEllipse(QPointF(x, y), r, r);
    }
    p.end();
    return img;
}

QImage vacation()
{
    QImage img = canvas(W, H);
    const double horizon = H * 0.62;
    verticalGradient(img, {{0, QColor(56, 40, 96)}, {0.35, QColor(222, 98, 96)}, {0.62, QColor(252, 186, 112)},
                           {0.62, QColor(40, 84, 120)}, {1, QColor(18, 40, 64)}});
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // The sun is centred 10 px above the horizon at about y 476; its lower part is covered when
    // the sea is filled in below.
    QRadialGradient sun(640, horizon - 10, 170);
    sun.setColorAt(0, QColor(255, 240, 200, 255));
    sun.setColorAt(0.35, QColor(255, 214, 140, 230));
    sun.setColorAt(1, QColor(255, 160, 100, 0));
    p.setBrush(sun);
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(640, horizon - 10), 170, 170);
    p.fillRect(QRectF(0, horizon, W, H - horizon), QColor(30, 70, 110));
    // The sun's path on the sea.
    for (int i = 0; i < 60; ++i) {
        // Sixty strokes spread down to the bottom edge, widening with depth and by a seeded
        // amount, from 2 px to almost 5 px thick while their alpha falls from 200 to 23.
        const double y = horizon + 4 + i * (H - horizon) / 60.0;
        const double half = 30 + i * 3 * hash01(i, 7, 3);
        p.setPen(QPen(QColor(255, 200, 140, 200 - i * 3), 2 + i / 20.0));
        p.drawLine(QPointF(640 - half, y), QPointF(640 + half, y));
    }
    // Beach and a palm on the left.
    QPainterPath beach;
    beach.moveTo(0, H);
    beach.lineTo(0, H - 150);
    beach.cubicTo(200, H - 170, 420, H - 80, 620, H);
    p.fillPath(beach, QColor(24, 18, 30));
    QPainterPath trunk;
    trunk.moveTo(130, H - 150);
    trunk.cubicTo(150, H - 330, 200, H - 440, 260, H - 500);
    p.setPen(QPen(QColor(24, 18, 30), 16, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(trunk);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(24, 18, 30));
    // Seven fronds fan out from the top of the trunk in 48-degree steps, from -160 to 128 degrees.
    for (int i = 0; i < 7; ++i) {
        p.save();
        p.translate(260, H - 500);
        p.rotate(-160 + i * 48);
        QPainterPath leaf;
        leaf.moveTo(0, 0);
        leaf.cubicTo(60, -40, 140, -30, 190, 20);
        leaf.cubicTo(130, -5, 70, 0, 0, 10);
        p.drawPath(leaf);
        p.restore();
    }
    p.end();
    return img;
}

QImage bokeh()
{
    QImage img = canvas(W, H);
    verticalGradient(img, {{0, QColor(8, 36, 48)}, {1, QColor(10, 72, 84)}});
    QImage lights = canvas(W, H);
    {
        QPainter p(&lights);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor tones[] = {QColor(90, 220, 210), QColor(255, 206, 120), QColor(120, 170, 255),
                                QColor(255, 140, 170)};
        // Seventy lights with radii from 18 to 88 px, mostly small because the hash is squared,
        // cycling through the four tones with alpha between 40 and 130.
        for (int i = 0; i < 70; ++i) {
            const double r = 18 + 70 * std::pow(hash01(i, 1, 21), 2);
            const QPointF c(hash01(i, 2, 21) * W, hash01(i, 3, 21) * H);
            QColor t = tones[i % 4];
            t.setAlpha(int(40 + 90 * hash01(i, 4, 21)));
            p.setBrush(t);
            p.setPen(QPen(t.lighter(130), 2));
            p.drawEllipse(c, r, r);
        }
    }
    // Blurring only the lights canvas softens their edges while the gradient underneath stays
    // sharp.
    blur(lights, 10);
    QPainter p(&img);
    p.drawImage(0, 0, lights);
    p.end();
    vignette(img, 0.4);
    return img;
}

QImage dew()
{
    QImage img = canvas(W, H);
    verticalGradient(img, {{0, QColor(22, 70, 40)}, {1, QColor(70, 128, 58)}});
    // The clouds and the blur are applied to a copy that then replaces the image, so the gradient
    // is blurred together with the leaf glow.
    QImage leafGlow = img;
    clouds(leafGlow, QColor(150, 200, 100, 140), 300, 0.5, 0.35, 31);
    blur(leafGlow, 20);
    img = leafGlow;
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < 140; ++i) {
        // Drop radii run from 4 to 30 px, mostly small. Each drop is a dark shadow shifted down
        // and right, a gradient body lit from the lower right, and a small white highlight toward
        // the upper left.
        const double r = 4 + 26 * std::pow(hash01(i, 1, 33), 2.2);
        const QPointF c(hash01(i, 2, 33) * W, hash01(i, 3, 33) * H);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 20, 0, 70));
        p.drawEllipse(c + QPointF(r * 0.15, r * 0.25), r, r);
        QRadialGradient g(c + QPointF(r * 0.3, r * 0.35), r * 1.2);
        g.setColorAt(0, QColor(230, 255, 220, 150));
        g.setColorAt(0.6, QColor(120, 190, 110, 90));
        g.setColorAt(1, QColor(40, 90, 40, 120));
        p.setBrush(g);
        p.drawEllipse(c, r, r);
        p.setBrush(QColor(255, 255, 255, 200));
        p.drawEllipse(c + QPointF(-r * 0.35, -r * 0.4), r * 0.22, r * 0.14);
    }
    p.end();
    vignette(img, 0.35);
    return img;
}

QImage city()
{
    QImage img = canvas(W, H);
    verticalGradient(img, {{0, QColor(6, 14, 34)}, {0.5, QColor(22, 42, 84)}, {0.78, QColor(72, 74, 116)},
                           {1, QColor(20, 22, 36)}});
    clouds(img, QColor(60, 80, 130, 120), 300, 0.55, 0.3, 61, 0.0, 0.6);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // Two rows of towers, the far row lighter, with lit windows.
    for (int row = 0; row < 2; ++row) {
        double x = -20;
        int i = 0;
        while (x < W) {
            const double bw = 40 + 70 * hash01(i, row, 63);
            const double bh = (row == 0 ? 160 : 90) + (row == 0 ? 260 : 200) * hash01(i, row + 5, 63);
            const QRectF b(x, H - 60 - bh, bw, bh + 60);
            p.fillRect(b, row == 0 ? QColor(20, 26, 48) : QColor(10, 12, 24));
            for (double wy = b.top() + 10; wy < H - 70; wy += 14) {
                for (double wx = b.left() + 6; wx < b.right() - 8; wx += 11) {
                    // Window slots sit on a 11 by 14 px grid; a slot is lit when its hash exceeds
                    // 0.62 and gets the brighter colour above 0.9, and row 0 windows are darkened
                    // to match that row.
                    const double lit = hash01(int(wx), int(wy), 64 + row);
                    if (lit > 0.62) {
                        const QColor c = lit > 0.9 ? QColor(255, 236, 180, 220) : QColor(250, 200, 120, 150);
                        p.fillRect(QRectF(wx, wy, 5, 7), row == 0 ? c.darker(130) : c);
                    }
                }
            }
            // The next tower starts after this one's width plus a gap of 4 to 14 px.
            x += bw + 4 + 10 * hash01(i, 9, 63);
            ++i;
        }
    }
    // A tower with a red light.
    p.fillRect(QRectF(900, H - 520, 36, 520), QColor(8, 10, 20));
    p.fillRect(QRectF(915, H - 600, 6, 80), QColor(8, 10, 20));
    p.setBrush(QColor(255, 60, 60));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(918, H - 602), 4, 4);
    p.end();
    return img;
}

QImage dusk()
{
    QImage img = canvas(W, H);
    verticalGradient(img, {{0, QColor(14, 30, 70)}, {0.45, QColor(80, 90, 150)}, {0.7, QColor(236, 150, 110)},
                           {1, QColor(250, 210, 160)}});
    // Warm clouds low in the sky from 62% of the height down, and fainter violet ones between 10%
    // and 50%.
    clouds(img, QColor(250, 226, 210, 235), 200, 0.5, 0.2, 91, 0.62, 1.0);
    clouds(img, QColor(180, 150, 180, 140), 260, 0.6, 0.2, 92, 0.1, 0.5);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // The wing of the aircraft from the lower left, seen from a window seat.
    QPainterPath wing;
    wing.moveTo(-10, H * 0.82);
    wing.lineTo(620, H * 0.60);
    wing.lineTo(660, H * 0.605);
    wing.lineTo(560, H * 0.70);
    wing.lineTo(-10, H + 10);
    wing.closeSubpath();
    QLinearGradient g(0, H * 0.6, 0, H);
    g.setColorAt(0, QColor(70, 74, 96));
    g.setColorAt(1, QColor(24, 26, 40));
    p.fillPath(wing, g);
    QPainterPath winglet;
    winglet.moveTo(620, H * 0.60);
    winglet.lineTo(650, H * 0.50);
    winglet.lineTo(668, H * 0.50);
    winglet.lineTo(660, H * 0.605);
    winglet.closeSubpath();
    p.fillPath(winglet, QColor(40, 44, 64));
    p.setPen(QPen(QColor(255, 220, 190, 120), 2));
    p.drawLine(QPointF(-10, H * 0.82), QPointF(620, H * 0.60));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 80, 80));
    p.drawEllipse(QPointF(664, H * 0.505), 4, 4);
    p.end();
    vignette(img, 0.4);
    return img;
}
} // namespace

// Each picture is written as a JPEG at quality 86; save drops the alpha channel because every name
// ends in ".jpg".
void drawBackgrounds(const QString &dir)
{
    save(sky(), dir, QStringLiteral("SkyHD.jpg"), 86);
    save(fog(), dir, QStringLiteral("bg_fog.jpg"), 86);
    save(flower(), dir, QStringLiteral("bg_flower.jpg"), 86);
    save(mountainsWater(), dir, QStringLiteral("bg_mw.jpg"), 86);
    save(stars(), dir, QStringLiteral("bg_star.jpg"), 86);
    save(vacation(), dir, QStringLiteral("bg_vacation.jpg"), 86);
    save(bokeh(), dir, QStringLiteral("bg_blur.jpg"), 86);
    save(dew(), dir, QStringLiteral("bg_dew.jpg"), 86);
    save(city(), dir, QStringLiteral("bg_city.jpg"), 86);
    save(dusk(), dir, QStringLiteral("theme220l.jpg"), 86);
}
