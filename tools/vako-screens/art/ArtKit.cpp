/*
 * Implements the drawing kit. A seeded integer hash feeds smoothly interpolated value noise, fbm
 * sums that noise over octaves, and clouds turns the sum into a soft colour overlay on a band of
 * rows. A three-pass box blur gives a soft blur, and small painter helpers build fonts, badges,
 * fitted text and pens. save writes into a directory, reports each attempt on stderr and counts
 * the successes in a file-level counter that savedCount reads. Nothing here draws on a random
 * source, so the same calls give the same pixels.
 */
#include "tools/vako-screens/art/ArtKit.h"

#include <QDir>
#include <QTextStream>

#include <cmath>

namespace Art {

namespace {
// Counts successful saves only; a failed write is reported but not counted.
int g_saved = 0;

// Box-filters one direction: each row (or column) is copied into buf first, so the averages read
// original values while the line is being overwritten. A running sum over 2r+1 samples moves one
// step per pixel, and reads past either end repeat the edge pixel. With r = 1, pixel 0 becomes (p0
// + p0 + p1) / 3. The four bytes of each 32-bit word are averaged separately.
void boxPass(QImage &img, int r, bool horizontal)
{
    const int w = img.width();
    const int h = img.height();
    const int len = horizontal ? w : h;
    const int lines = horizontal ? h : w;
    QList<quint32> buf(len);
    for (int line = 0; line < lines; ++line) {
        auto px = [&](int i) -> quint32 & {
            return horizontal ? reinterpret_cast<quint32 *>(img.scanLine(line))[i]
                              : reinterpret_cast<quint32 *>(img.scanLine(i))[line];
        };
        for (int i = 0; i < len; ++i)
            buf[i] = px(i);
        long long sum[4] = {0, 0, 0, 0};
        auto add = [&](quint32 v, int sign) {
            sum[0] += sign * int((v >> 24) & 0xff);
            sum[1] += sign * int((v >> 16) & 0xff);
            sum[2] += sign * int((v >> 8) & 0xff);
            sum[3] += sign * int(v & 0xff);
        };
        auto at = [&](int i) { return buf[qBound(0, i, len - 1)]; };
        for (int i = -r; i <= r; ++i)
            add(at(i), 1);
        const int n = 2 * r + 1;
        for (int i = 0; i < len; ++i) {
            // Integer division truncates, so a channel can only drop by a fraction per pass and
            // never exceeds 255.
            px(i) = (quint32(sum[0] / n) << 24) | (quint32(sum[1] / n) << 16) | (quint32(sum[2] / n) << 8) |
                    quint32(sum[3] / n);
            // Slides the window: the sample leaving on the left is subtracted and the next one on
            // the right is added.
            add(at(i - r), -1);
            add(at(i + r + 1), 1);
        }
    }
}
} // namespace

QImage canvas(int w, int h, const QColor &fill)
{
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    img.fill(fill);
    return img;
}

void blur(QImage &image, int radius)
{
    if (radius < 1)
        return;
    // boxPass treats each pixel as four premultiplied 8-bit channels, so other formats are
    // converted first; averaging premultiplied values also keeps transparent pixels from tinting
    // their neighbours.
    if (image.format() != QImage::Format_ARGB32_Premultiplied)
        image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // The box radius is half the requested radius but at least 1. Radius 26 gives r = 13, a
    // 27-pixel window, applied three times in each direction; radius 1 or 2 both give r = 1.
    const int r = qMax(1, radius / 2);
    for (int pass = 0; pass < 3; ++pass) {
        boxPass(image, r, true);
        boxPass(image, r, false);
    }
}

// Mixes the coordinates and seed by multiplying and xor-shifting, then keeps the low 24 bits
// divided by 2^24, so the result lies in [0, 1) and depends only on its inputs.
double hash01(int x, int y, quint32 seed)
{
    quint32 h = quint32(x) * 374761393u + quint32(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return (h & 0xffffff) / double(0x1000000);
}

// Hashes the four integer corners around the point and blends them bilinearly with smoothstep
// weights 3t^2 - 2t^3, so values stay in [0, 1) with no creases at cell edges. At x = 2.5, x0 = 2
// and fx = 0.5 weighs both corners equally; std::floor makes -0.5 fall in the cell at -1.
double noise(double x, double y, quint32 seed)
{
    const int x0 = int(std::floor(x));
    const int y0 = int(std::floor(y));
    const double fx = x - x0;
    const double fy = y - y0;
    auto s = [](double t) { return t * t * (3 - 2 * t); };
    const double a = hash01(x0, y0, seed), b = hash01(x0 + 1, y0, seed);
    const double c = hash01(x0, y0 + 1, seed), d = hash01(x0 + 1, y0 + 1, seed);
    const double top = a + (b - a) * s(fx);
    const double bottom = c + (d - c) * s(fx);
    return top + (bottom - top) * s(fy);
}

// Each octave adds noise at about twice the frequency and half the amplitude, with the seed moved
// by 101 per octave. Dividing by the sum of amplitudes keeps the result in [0, 1): five octaves
// weigh 0.5 down to 0.03125, a total of 0.96875.
double fbm(double x, double y, int octaves, quint32 seed)
{
    double sum = 0, amp = 0.5, norm = 0;
    for (int o = 0; o < octaves; ++o) {
        sum += amp * noise(x, y, seed + quint32(o) * 101u);
        norm += amp;
        x *= 2.03;
        y *= 2.03;
        amp *= 0.5;
    }
    return sum / norm;
}

void verticalGradient(QImage &image, const QList<QPair<double, QColor>> &stops)
{
    QPainter p(&image);
    QLinearGradient g(0, 0, 0, image.height());
    for (const auto &s : stops)
        g.setColorAt(s.first, s.second);
    p.fillRect(image.rect(), g);
}

void clouds(QImage &image, const QColor &color, double scale, double threshold, double softness, quint32 seed,
            double yFrom, double yTo)
{
    const int h = image.height();
    const int w = image.width();
    // band and feather are in pixels. On a 768-row image, yFrom 0.45 and yTo 1.0 give rows 345 to
    // 767, a band of 422.4 and a feather of 105.6.
    const double band = (yTo - yFrom) * h;
    const double feather = qMax(1.0, band * 0.25);
    for (int y = int(yFrom * h); y < int(yTo * h); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        // The band fades in and out at its edges, so no line shows where it starts or ends.
        const double edge = qMin(y - yFrom * h, yTo * h - y) / feather;
        // A band edge that lies on the image border is not faded, so a band reaching the top or
        // bottom stays at full weight there.
        const double weight = (yFrom <= 0.0 && y < feather) || (yTo >= 1.0 && y > h - feather) ? 1.0
                                                                                               : qBound(0.0, edge, 1.0);
        for (int x = 0; x < w; ++x) {
            // Dividing y by 0.55 of the scale makes the noise change faster vertically, which
            // flattens the clouds into wide, low shapes.
            const double n = fbm(x / scale, y / (scale * 0.55), 5, seed);
            // How far the noise rises above the threshold sets the cover: with threshold 0.52 and
            // softness 0.22, n = 0.63 gives a = 0.5, and n at or below the threshold leaves the
            // pixel alone.
            double a = (n - threshold) / softness;
            if (a <= 0)
                continue;
            a = qMin(1.0, a) * color.alphaF() * weight;
            // Blends in straight colour, keeps the pixel's own alpha, and premultiplies again
            // before writing it back.
            const QColor base = QColor::fromRgba(qUnpremultiply(line[x]));
            const QColor out = QColor::fromRgbF(base.redF() * (1 - a) + color.redF() * a,
                                                base.greenF() * (1 - a) + color.greenF() * a,
                                                base.blueF() * (1 - a) + color.blueF() * a, base.alphaF());
            line[x] = qPremultiply(out.rgba());
        }
    }
}

QFont font(int pixelSize, bool bold, const QString &family)
{
    // An empty family falls back to DejaVu Sans.
    QFont f(family.isEmpty() ? QStringLiteral("DejaVu Sans") : family);
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

bool save(const QImage &image, const QString &dir, const QString &name, int quality)
{
    const QString path = QDir(dir).filePath(name);
    // Creates every missing directory up to the file, including subdirectories given inside name.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QImage out = image;
    // Only a lower-case ".jpg" suffix triggers this; alpha is dropped first because a JPEG has no
    // alpha channel. Quality -1 keeps Qt's default.
    if (name.endsWith(QLatin1String(".jpg")))
        out = image.convertToFormat(QImage::Format_RGB32);
    const bool ok = out.save(path, nullptr, quality);
    QTextStream(stderr) << (ok ? "wrote " : "FAILED ") << path << '\n';
    if (ok)
        ++g_saved;
    return ok;
}

int savedCount()
{
    return g_saved;
}

// Draws a translucent copy 2 px lower as a shadow, then the badge with a highlight off-centre
// toward the upper left and a light rim 1/28 of the width, at least 1.5 px; a 56-px badge gets a
// 2-px rim.
void badge(QPainter &p, const QRectF &r, const QColor &fill)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 60));
    p.drawEllipse(r.translated(0, 2));
    QRadialGradient g(r.center() - QPointF(r.width() * 0.2, r.height() * 0.25), r.width() * 0.75);
    g.setColorAt(0, fill.lighter(135));
    g.setColorAt(1, fill);
    p.setBrush(g);
    p.setPen(QPen(QColor(255, 255, 255, 210), qMax(1.5, r.width() / 28)));
    p.drawEllipse(r);
    p.restore();
}

// Steps the pixel size down by one until the text fits the width or the size reaches 6, and then
// draws at that size even if the text is still too wide. A maxPixelSize of 6 or less is used
// unchanged.
void centredText(QPainter &p, const QRectF &r, const QString &text, const QColor &color, int maxPixelSize, bool bold)
{
    p.save();
    int size = maxPixelSize;
    QFont f = font(size, bold);
    while (size > 6) {
        f.setPixelSize(size);
        if (QFontMetricsF(f).horizontalAdvance(text) <= r.width())
            break;
        --size;
    }
    p.setFont(f);
    p.setPen(color);
    p.drawText(r, Qt::AlignCenter, text);
    p.restore();
}

QPen linePen(const QColor &color, double width)
{
    return QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

} // namespace Art
