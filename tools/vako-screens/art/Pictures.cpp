// Logos, buttons, dots, spinner, small marks, seats, figures and loyalty cards.
#include "tools/vako-screens/art/ArtKit.h"
#include "tools/vako-screens/art/Glyphs.h"

#include <cmath>

using namespace Art;

namespace {
const QColor kTeal(31, 162, 199);
const QColor kGold(226, 176, 64);
const QColor kNavy(12, 42, 74);

// The emblem: a ring with a wing sweeping through it.
void emblem(QPainter &p, const QRectF &r, bool white)
{
    // The emblem sizes everything from r.width() alone, so it is drawn into the square at the
    // box's top-left and any extra height is ignored; save/restore keeps the caller's pen, brush
    // and hints unchanged.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const QColor ring = white ? QColor(Qt::white) : kTeal;
    const QColor wing = white ? QColor(Qt::white) : kGold;
    p.setPen(QPen(ring, r.width() * 0.07));
    p.setBrush(Qt::NoBrush);
    // The ring is inset by 6% of the width on every side so that a pen 7% wide stays almost wholly
    // inside the box.
    p.drawEllipse(r.adjusted(r.width() * 0.06, r.width() * 0.06, -r.width() * 0.06, -r.width() * 0.06));
    QPainterPath w;
    const double x = r.left(), y = r.top(), s = r.width();
    // The wing is one closed shape made of two curves: it runs from the lower left up to a tip at
    // 1.02 of the width, just past the right edge, then back along a lower curve.
    w.moveTo(x + s * 0.08, y + s * 0.66);
    w.cubicTo(x + s * 0.36, y + s * 0.5, x + s * 0.62, y + s * 0.24, x + s * 1.02, y + s * 0.14);
    w.cubicTo(x + s * 0.7, y + s * 0.34, x + s * 0.52, y + s * 0.6, x + s * 0.26, y + s * 0.74);
    w.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(wing);
    p.drawPath(w);
    p.restore();
}

QImage logo(bool white)
{
    QImage img = canvas(420, 140);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // A second image holds the emblem and wordmark in plain white. It uses the same rectangles as
    // the visible pass, so its silhouette lines up with the final drawing.
    QImage shadow = canvas(420, 140);
    {
        QPainter s(&shadow);
        s.setRenderHint(QPainter::Antialiasing);
        emblem(s, QRectF(16, 18, 104, 104), true);
        s.setFont(font(76, true));
        s.setPen(Qt::white);
        s.drawText(QRectF(138, 10, 280, 92), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("VAKO"));
    }
    // A soft dark halo keeps the logo legible on light pictures.
    QImage halo = shadow;
    {
        QPainter h(&halo);
        // SourceIn keeps the silhouette's alpha and replaces its colour, so the fill darkens only
        // where the emblem and text were drawn, not the whole image.
        h.setCompositionMode(QPainter::CompositionMode_SourceIn);
        h.fillRect(halo.rect(), QColor(0, 0, 0, 120));
    }
    blur(halo, 8);
    // The halo is drawn first and shifted 2 px down, so the real emblem and text land on top of a
    // slightly lower shadow.
    p.drawImage(0, 2, halo);
    emblem(p, QRectF(16, 18, 104, 104), white);
    QLinearGradient g(0, 20, 0, 100);
    g.setColorAt(0, Qt::white);
    g.setColorAt(1, white ? QColor(Qt::white) : QColor(206, 228, 246));
    p.setFont(font(76, true));
    // The text is drawn with a gradient pen. In the white variant both stops are white, so the
    // gradient has no visible effect.
    p.setPen(QPen(QBrush(g), 1));
    p.drawText(QRectF(138, 10, 280, 92), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("VAKO"));
    QFont sub = font(17, false);
    // Absolute spacing adds 5 px between letters of the small caption under the wordmark.
    sub.setLetterSpacing(QFont::AbsoluteSpacing, 5);
    p.setFont(sub);
    p.setPen(white ? QColor(255, 255, 255, 230) : kGold.lighter(115));
    p.drawText(QRectF(142, 96, 280, 30), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("CABIN CREW"));
    p.end();
    return img;
}

QImage signalAll()
{
    QImage img = canvas(44, 31);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(120, 230, 140));
    for (int i = 0; i < 5; ++i) {
        // Bar heights rise 7, 12, 17, 22, 27. Each bar ends at y 29, and the bars step 8 px from x
        // 3, so the last one ends at x 41 inside the 44 px width.
        const double h = 7 + i * 5;
        p.drawRoundedRect(QRectF(3 + i * 8, 29 - h, 6, h), 1.5, 1.5);
    }
    p.end();
    return img;
}

QImage signalNone()
{
    QImage img = canvas(44, 31);
    QPainter p(&img);
    // The plane glyph sits in a 31 px square shifted 7 px right, which roughly centres it in the
    // 44 px width.
    drawGlyph(p, QRectF(7, 0, 31, 31), Glyph::Plane, QColor(255, 206, 90));
    p.end();
    return img;
}

QImage modeButton(bool online)
{
    QImage img = canvas(300, 56);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r(1, 1, 298, 52);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 70));
    // The shadow is the same 52 px shape moved 2 px down, which uses the spare height of the 56 px
    // canvas.
    p.drawRoundedRect(r.translated(0, 2), 12, 12);
    QLinearGradient g(0, 0, 0, 56);
    if (online) {
        g.setColorAt(0, QColor(252, 253, 255));
        g.setColorAt(1, QColor(200, 226, 240));
        p.setPen(QPen(QColor(255, 255, 255), 1.5));
    } else {
        g.setColorAt(0, QColor(46, 128, 196));
        g.setColorAt(1, QColor(14, 62, 122));
        p.setPen(QPen(QColor(120, 190, 240, 200), 1.5));
    }
    p.setBrush(g);
    p.drawRoundedRect(r, 12, 12);
    // A glossy upper half.
    QLinearGradient gloss(0, 0, 0, 28);
    // The gloss fades from white to clear over the top 28 px. It is stronger on the light online
    // face (alpha 120) than on the dark offline face (70).
    gloss.setColorAt(0, QColor(255, 255, 255, online ? 120 : 70));
    gloss.setColorAt(1, QColor(255, 255, 255, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(gloss);
    p.drawRoundedRect(QRectF(3, 3, 294, 24), 10, 10);
    p.end();
    return img;
}

QImage dot(bool on)
{
    QImage img = canvas(64, 64);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    if (on) {
        // The glow's first stop is at 0.5 of radius 32. Inside 16 px it stays at the stop's colour
        // and alpha, then fades to clear at 32 px.
        QRadialGradient glow(32, 32, 32);
        glow.setColorAt(0.5, QColor(80, 200, 255, 160));
        glow.setColorAt(1, QColor(80, 200, 255, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(glow);
        p.drawEllipse(QPointF(32, 32), 32, 32);
        p.setPen(QPen(QColor(200, 240, 255), 3));
        p.setBrush(QColor(40, 150, 220, 200));
        // The ring is radius 21 with a 3 px rim, and a white 8 px core is drawn on top. The off
        // state reuses the same radius with a smaller 6 px core.
        p.drawEllipse(QPointF(32, 32), 21, 21);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(32, 32), 8, 8);
    } else {
        p.setPen(QPen(QColor(255, 255, 255, 210), 3));
        p.setBrush(QColor(0, 0, 0, 50));
        p.drawEllipse(QPointF(32, 32), 21, 21);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 200));
        p.drawEllipse(QPointF(32, 32), 6, 6);
    }
    p.end();
    return img;
}

QImage spinner(int frame)
{
    QImage img = canvas(80, 80);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(40, 40);
    for (int i = 0; i < 12; ++i) {
        // Age counts how many steps spoke i is behind the current frame, wrapping at 12. For frame
        // 0, spoke 0 has age 0 (alpha 255) and spoke 1 has age 11 (alpha 255 - 209 = 46), so only
        // the spoke equal to frame is fully bright.
        const int age = (frame - i + 12) % 12;
        p.save();
        // Each spoke is rotated 30 degrees times its index about the centre, set by the earlier
        // translate to (40, 40). Each spoke is a short round-capped line from radius 18 to 32.
        p.rotate(i * 30);
        p.setPen(QPen(QColor(255, 255, 255, 255 - age * 19), 7, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(0, -18), QPointF(0, -32));
        p.restore();
    }
    p.end();
    return img;
}

QImage mark(Glyph g, const QColor &fill, int size = 32)
{
    QImage img = canvas(size, size);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    // The disc is inset 1 px so antialiasing is not cut at the edge. The glyph gets a further 3 px
    // margin and a stroke twice the default weight so it reads at 32 px.
    p.drawEllipse(QRectF(1, 1, size - 2, size - 2));
    drawGlyph(p, QRectF(4, 4, size - 8, size - 8), g, Qt::white, 0.14);
    p.end();
    return img;
}

QImage exclamation()
{
    QImage img = canvas(32, 32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath t;
    // The triangle points up, with its apex at (16, 3) and its base along y 28. Round joins soften
    // the corners of its darker outline.
    t.moveTo(16, 3);
    t.lineTo(30, 28);
    t.lineTo(2, 28);
    t.closeSubpath();
    p.setPen(QPen(QColor(160, 110, 0), 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(QColor(255, 196, 40));
    p.drawPath(t);
    // The glyph box is 18 x 20, not square. It sits in the lower part of the triangle, where the
    // shape is wide enough.
    drawGlyph(p, QRectF(7, 7, 18, 20), Glyph::Exclaim, QColor(60, 40, 0), 0.14);
    p.end();
    return img;
}

QImage seatSortUp()
{
    QImage img = canvas(137, 30);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(255, 255, 255, 90), 1));
    p.setBrush(QColor(255, 255, 255, 40));
    // The 0.5 offset puts the 1 px outline on pixel centres. A corner radius of 15, half the
    // height, makes the ends fully round.
    p.drawRoundedRect(QRectF(0.5, 0.5, 136, 29), 15, 15);
    // The two up chevrons are mirror-placed 16 px from each end of the 137 px pill: 137 - 121 =
    // 16.
    for (double x : {16.0, 121.0}) {
        p.setPen(QPen(QColor(255, 255, 255, 200), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF({QPointF(x - 6, 18), QPointF(x, 12), QPointF(x + 6, 18)}));
    }
    p.end();
    return img;
}

QImage tab(bool on)
{
    QImage img = canvas(160, 44);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    // The rounded shape is 52 px tall but the image is only 44 px. With the clip below, its lower
    // corners and bottom edge are cut off, so the tab has rounded top corners and an open, square
    // bottom.
    path.addRoundedRect(QRectF(1, 1, 158, 52), 10, 10);
    QLinearGradient g(0, 0, 0, 44);
    if (on) {
        g.setColorAt(0, QColor(60, 186, 220));
        g.setColorAt(1, QColor(20, 120, 170));
    } else {
        g.setColorAt(0, QColor(70, 76, 90, 200));
        g.setColorAt(1, QColor(40, 44, 54, 200));
    }
    // Without this clip the outline would still be cut by the image edge, but the clip also states
    // the visible area explicitly.
    p.setClipRect(QRect(0, 0, 160, 44));
    p.setPen(QPen(on ? QColor(160, 230, 250) : QColor(255, 255, 255, 60), 1.2));
    p.setBrush(g);
    p.drawPath(path);
    p.end();
    return img;
}

QImage grayButton()
{
    QImage img = canvas(320, 65);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, 65);
    g.setColorAt(0, QColor(246, 247, 249));
    g.setColorAt(1, QColor(208, 212, 218));
    p.setPen(QPen(QColor(150, 156, 166), 1.2));
    p.setBrush(g);
    p.drawRoundedRect(QRectF(1, 1, 318, 62), 9, 9);
    p.end();
    return img;
}

// Tab icons are 48 points; a "@2x" name holds twice the pixels for the same size on screen.
QImage tabIcon(Glyph g, int scale = 1)
{
    // At scale 2 the canvas is 96 px and the glyph box runs from 8 to 88. Margin and size scale
    // together, so both versions look the same on screen.
    QImage img = canvas(48 * scale, 48 * scale);
    QPainter p(&img);
    drawGlyph(p, QRectF(4 * scale, 4 * scale, 40 * scale, 40 * scale), g, Qt::white, 0.08);
    p.end();
    return img;
}

// Seats, 101 x 128: the back seen from behind or the cushion seen from the front, trimmed by card tier.
QImage seat(bool front, bool premium, const QColor &trim, bool vacant)
{
    QImage img = canvas(101, 128);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor shell = vacant ? QColor(120, 128, 140, 150) : (premium ? QColor(66, 52, 70) : QColor(44, 76, 120));
    const QColor cloth = vacant ? QColor(170, 176, 186, 150) : (premium ? QColor(140, 100, 120) : QColor(80, 128, 186));
    // Premium seats are wider. A 4 px inset gives a 93 px back, against 77 px for the 12 px inset
    // of the standard seat.
    const double inset = premium ? 4 : 12;
    // Front views make the back 92 px tall so the cushion fits below it; rear views use 112 px.
    QRectF back(inset, 6, 101 - 2 * inset, front ? 92 : 112);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 60));
    p.drawRoundedRect(back.translated(0, 3), 18, 18);
    QLinearGradient g(back.topLeft(), back.topRight());
    g.setColorAt(0, shell.lighter(120));
    g.setColorAt(0.5, shell);
    g.setColorAt(1, shell.darker(130));
    p.setBrush(g);
    p.drawRoundedRect(back, 18, 18);
    // From behind, the panel stops 24 px above the back's bottom to leave room for the tray. For
    // example, back 6..118 gives panel bottom 94 and tray 98..108.
    const QRectF panel = back.adjusted(8, 10, -8, front ? -10 : -24);
    p.setBrush(cloth);
    p.drawRoundedRect(panel, 12, 12);
    // An invalid colour, as passed by default-constructed QColor(), means no tier trim. A valid
    // one adds an inner rim and a band across the top of the cloth panel.
    if (trim.isValid()) {
        p.setPen(QPen(trim, 4));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(back.adjusted(2, 2, -2, -2), 16, 16);
        p.setPen(Qt::NoPen);
        p.setBrush(trim);
        p.drawRoundedRect(QRectF(panel.left(), panel.top() + 6, panel.width(), 8), 3, 3);
    }
    if (front) {
        // The cushion and the armrests.
        p.setPen(Qt::NoPen);
        p.setBrush(shell.darker(115));
        // The armrests sit at the sides of the back. For the standard seat, the left one spans x
        // 8..18 and the right one 83..93.
        p.drawRoundedRect(QRectF(inset - 4, 70, 10, 44), 4, 4);
        p.drawRoundedRect(QRectF(101 - inset - 6, 70, 10, 44), 4, 4);
        p.setBrush(cloth.darker(110));
        p.drawRoundedRect(QRectF(inset + 4, 96, 101 - 2 * inset - 8, 26), 10, 10);
    } else {
        // The tray table on the back.
        p.setPen(QPen(shell.darker(150), 2));
        p.setBrush(shell.darker(115));
        p.drawRoundedRect(QRectF(back.left() + 14, back.bottom() - 20, back.width() - 28, 10), 3, 3);
    }
    p.end();
    return img;
}

// A passenger seen head and shoulders, 101 x 128, drawn over a seat.
QImage figure(const QColor &body, double headR, double shoulder, bool longHair, double top)
{
    QImage img = canvas(101, 128);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // The head centre is headR below top. For man.png (top 14, radius 17) it is at y 31, and the
    // torso starts at y0 = 31 + 17 + 4 = 52.
    const QPointF head(50.5, top + headR);
    p.setPen(Qt::NoPen);
    // Long hair is drawn first, so the torso and face cover it and only the parts beside and below
    // the head show.
    if (longHair) {
        p.setBrush(QColor(60, 40, 30));
        p.drawRoundedRect(QRectF(head.x() - headR - 5, head.y() - headR - 2, 2 * headR + 10, 2 * headR + 26), headR,
                          headR);
    }
    QPainterPath torso;
    const double y0 = head.y() + headR + 4;
    // The torso runs from the bottom edge on the left, curves up to a point at the neck (50.5,
    // y0), then goes back down to the bottom on the right. Shoulder sets its half-width.
    torso.moveTo(50.5 - shoulder, 128);
    torso.cubicTo(50.5 - shoulder, y0 + 8, 50.5 - shoulder * 0.6, y0, 50.5, y0);
    torso.cubicTo(50.5 + shoulder * 0.6, y0, 50.5 + shoulder, y0 + 8, 50.5 + shoulder, 128);
    torso.closeSubpath();
    p.setBrush(body);
    p.drawPath(torso);
    p.setBrush(QColor(246, 214, 186));
    p.drawEllipse(head, headR, headR * 1.08);
    p.setBrush(QColor(60, 40, 30));
    QPainterPath hair;
    hair.addEllipse(QRectF(head.x() - headR, head.y() - headR * 1.12, 2 * headR, headR * 1.1));
    QPainterPath face;
    face.addRect(QRectF(head.x() - headR, head.y() - headR * 0.35, 2 * headR, headR * 2));
    // The hair is an ellipse over the top of the head. The rectangle from 0.35 radius above the
    // centre downward is cut away, so only the crown shows over the face.
    p.drawPath(hair.subtracted(face));
    p.end();
    return img;
}

QImage belt()
{
    QImage img = canvas(69, 22);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 44, 52, 230));
    // The dark strap runs across the whole width. The light buckle, 25 px wide from x 22, is
    // centred on it: (69 - 25) / 2 = 22.
    p.drawRoundedRect(QRectF(0, 5, 69, 12), 4, 4);
    QLinearGradient g(0, 2, 0, 20);
    g.setColorAt(0, QColor(236, 238, 242));
    g.setColorAt(1, QColor(150, 156, 166));
    p.setBrush(g);
    p.setPen(QPen(QColor(90, 96, 106), 1));
    p.drawRoundedRect(QRectF(22, 2, 25, 18), 4, 4);
    p.end();
    return img;
}

QImage editing()
{
    QImage img = canvas(101, 128);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(255, 255, 255, 220), 2));
    p.setBrush(QColor(255, 255, 255, 40));
    // The frame fills the 101 x 128 cell used by seats and figures, so it can be shown in a seat's
    // place.
    p.drawRoundedRect(QRectF(10, 10, 81, 108), 10, 10);
    drawGlyph(p, QRectF(18, 24, 66, 66), Glyph::Pencil, QColor(255, 206, 90), 0.07);
    p.setFont(font(14, true, QStringLiteral("Noto Sans CJK SC")));
    p.setPen(Qt::white);
    p.drawText(QRectF(10, 90, 81, 24), Qt::AlignCenter, QStringLiteral("编辑"));
    p.end();
    return img;
}

QImage card(int tier)
{
    QImage img = canvas(340, 214);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r(2, 2, 336, 208);
    QLinearGradient g(0, 0, 340, 214);
    // Tier 1 is blue, tier 2 silver, and any other value uses the gold branch. The label text
    // below follows the same three-way choice.
    if (tier == 1) {
        g.setColorAt(0, QColor(46, 120, 196));
        g.setColorAt(1, QColor(16, 52, 104));
    } else if (tier == 2) {
        g.setColorAt(0, QColor(226, 230, 236));
        g.setColorAt(0.5, QColor(170, 178, 190));
        g.setColorAt(1, QColor(120, 128, 142));
    } else {
        g.setColorAt(0, QColor(252, 222, 140));
        g.setColorAt(0.5, QColor(214, 164, 60));
        g.setColorAt(1, QColor(150, 104, 24));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 70));
    // The shadow is the card shape moved 2 px down. The 214 px canvas height leaves room for it
    // under the 208 px card.
    p.drawRoundedRect(r.translated(0, 2), 16, 16);
    p.setBrush(g);
    p.drawRoundedRect(r, 16, 16);
    emblem(p, QRectF(238, 18, 80, 80), true);
    // Dark ink is used only on the light silver face. White text is used on the blue and gold
    // faces.
    const QColor ink = tier == 2 ? QColor(40, 46, 60) : QColor(Qt::white);
    p.setPen(ink);
    p.setFont(font(26, true));
    p.drawText(QRectF(22, 22, 220, 40), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("ORVAN CLUB"));
    p.setFont(font(18, true, QStringLiteral("Noto Sans CJK SC")));
    const QString tierName = tier == 1 ? QStringLiteral("普卡") : (tier == 2 ? QStringLiteral("银卡") : QStringLiteral("金卡"));
    p.drawText(QRectF(22, 60, 200, 30), Qt::AlignLeft | Qt::AlignVCenter, tierName);
    // The chip and a card number.
    QLinearGradient chip(0, 100, 0, 140);
    chip.setColorAt(0, QColor(246, 226, 160));
    chip.setColorAt(1, QColor(190, 150, 70));
    p.setBrush(chip);
    p.setPen(QPen(QColor(140, 110, 50), 1));
    p.drawRoundedRect(QRectF(24, 104, 46, 34), 6, 6);
    p.setPen(ink);
    p.setFont(font(20, false, QStringLiteral("DejaVu Sans Mono")));
    // The number is fixed text in a monospaced font, so every card shows the same string.
    p.drawText(QRectF(22, 150, 300, 36), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("QV 0000 0000 00"));
    p.end();
    return img;
}

QImage forward(int frame)
{
    QImage img = canvas(60, 40);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < 3; ++i) {
        // Only the chevron whose index equals the frame is opaque; the other two are dimmed to
        // alpha 80, so frames 0 to 2 light the chevrons one by one from left to right.
        const int alpha = i == frame ? 255 : 80;
        p.setPen(QPen(QColor(255, 214, 90, alpha), 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        const double x = 10 + i * 16;
        p.drawPolyline(QPolygonF({QPointF(x, 8), QPointF(x + 12, 20), QPointF(x, 32)}));
    }
    p.end();
    return img;
}
} // namespace

void drawPictures(const QString &dir)
{
    save(logo(false), dir, QStringLiteral("logo.png"));
    save(logo(true), dir, QStringLiteral("logo_darkw.png"));
    save(signalAll(), dir, QStringLiteral("signal_all.png"));
    save(signalNone(), dir, QStringLiteral("signal_no_new.png"));
    save(modeButton(true), dir, QStringLiteral("btn_OnlineMode.png"));
    save(modeButton(false), dir, QStringLiteral("btn_OfflineMode.png"));
    save(dot(false), dir, QStringLiteral("dot_off.png"));
    save(dot(true), dir, QStringLiteral("dot_on.png"));
    // The number is padded to two digits after a literal "l0". For example, i = 1 gives l001.png
    // and i = 12 gives l012.png, while spinner frames 0 to 11 are drawn.
    for (int i = 1; i <= 12; ++i)
        save(spinner(i - 1), dir, QStringLiteral("l0%1.png").arg(i, 2, 10, QLatin1Char('0')));
    save(mark(Glyph::Check, QColor(52, 168, 83)), dir, QStringLiteral("check_icon.png"));
    save(mark(Glyph::XMark, QColor(214, 64, 64)), dir, QStringLiteral("cancel.png"));
    save(exclamation(), dir, QStringLiteral("exclamation.png"));
    save(seatSortUp(), dir, QStringLiteral("bg_seatSortUp.png"));
    save(tab(true), dir, QStringLiteral("tab_on.png"));
    save(tab(false), dir, QStringLiteral("tab_off.png"));
    save(grayButton(), dir, QStringLiteral("btn_back_gray.png"));
    save(tabIcon(Glyph::Person), dir, QStringLiteral("icon-personInfo.png"));
    save(tabIcon(Glyph::Heart), dir, QStringLiteral("icon-behavior.png"));
    // This is the only icon drawn at scale 2, so its file holds a 96 px image.
    save(tabIcon(Glyph::Star, 2), dir, QStringLiteral("icon2@2x.png"));
    save(tabIcon(Glyph::Speech), dir, QStringLiteral("icon-complain.png"));
    save(tabIcon(Glyph::Suitcase), dir, QStringLiteral("icon-baggage.png"));
    save(tabIcon(Glyph::Grid), dir, QStringLiteral("icon-Fn.png"));

    // These two colours are used only as seat trims; the emblem and logo use their own separate
    // gold.
    const QColor gold(230, 184, 70), silver(200, 208, 218);
    // The seat set covers both cabins, both views and no, gold or silver trim, plus vacant
    // variants. Vacant seats are all passed an invalid trim, so they get no trim.
    save(seat(false, false, QColor(), false), dir, QStringLiteral("NormalSeatBack.png"));
    save(seat(false, false, gold, false), dir, QStringLiteral("GoldSeatBack.png"));
    save(seat(false, false, silver, false), dir, QStringLiteral("SilverSeatBack.png"));
    save(seat(false, false, QColor(), true), dir, QStringLiteral("VacantSeatBack.png"));
    save(seat(true, false, QColor(), true), dir, QStringLiteral("VacantSeatFront.png"));
    save(seat(true, false, QColor(), false), dir, QStringLiteral("e_1.png"));
    save(seat(true, false, gold, false), dir, QStringLiteral("e_2.png"));
    save(seat(true, false, silver, false), dir, QStringLiteral("e_3.png"));
    save(seat(false, true, QColor(), false), dir, QStringLiteral("fclass_seat_back.png"));
    save(seat(false, true, gold, false), dir, QStringLiteral("fclass_gold_seat_back.png"));
    save(seat(false, true, silver, false), dir, QStringLiteral("fclass_silver_seat_back.png"));
    save(seat(true, true, QColor(), false), dir, QStringLiteral("f_1.png"));
    save(seat(true, true, gold, false), dir, QStringLiteral("f_2.png"));
    save(seat(true, true, silver, false), dir, QStringLiteral("f_3.png"));
    save(seat(true, true, QColor(), true), dir, QStringLiteral("fclass_seat_empty.png"));

    // Arguments are body colour, head radius, shoulder half-width, long hair and head top. Smaller
    // figures get a larger top value so their heads sit lower in the same 128 px cell.
    save(figure(QColor(40, 60, 90), 17, 34, false, 14), dir, QStringLiteral("man.png"));
    save(figure(QColor(170, 50, 80), 15, 30, true, 18), dir, QStringLiteral("woman.png"));
    save(figure(QColor(40, 130, 200), 14, 24, false, 34), dir, QStringLiteral("boy.png"));
    save(figure(QColor(230, 110, 150), 13, 22, true, 36), dir, QStringLiteral("girl.png"));
    save(figure(QColor(250, 220, 120), 14, 18, false, 50), dir, QStringLiteral("baby.png"));
    save(belt(), dir, QStringLiteral("close.png"));
    save(editing(), dir, QStringLiteral("editing.png"));
    // Tiers 1 to 3 map to card1.png through card3.png; tier 3 takes the gold branch.
    for (int i = 1; i <= 3; ++i)
        save(card(i), dir, QStringLiteral("card%1.png").arg(i));
    // Frames 0 to 2 are saved as files numbered 01 to 03.
    for (int i = 1; i <= 3; ++i)
        save(forward(i - 1), dir, QStringLiteral("anim_forword_0%1.png").arg(i));
}
