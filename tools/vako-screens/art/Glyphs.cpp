/*
 * Draws one line icon, picked by the Glyph value, into a box. The painter is moved to the box's
 * corner and scaled by its size, so every shape is given in unit coordinates from 0 to 1 and
 * weight is a stroke width in those units as well. Most glyphs are outlined with a round-capped
 * pen and no brush; some call fill for a solid brush, and some also drop the pen. The painter
 * state is saved first and restored at the end, and a value with no case draws nothing.
 */
#include "tools/vako-screens/art/Glyphs.h"

#include <QPainterPath>

#include <cmath>

void drawGlyph(QPainter &p, const QRectF &box, Glyph glyph, const QColor &color, double weight)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(box.topLeft());
    // A 48 by 48 box at (10, 20) puts the unit point (0.5, 0.5) at (34, 44), and weight 0.05
    // strokes about 2.4 px; a box that is not square stretches both the shapes and the strokes.
    p.scale(box.width(), box.height());
    QPen pen(color, weight, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    // Sets only the brush: the pen keeps outlining unless the case also clears it.
    auto fill = [&] {
        p.setBrush(color);
    };
    switch (glyph) {
    case Glyph::Bell: {
        // Two curves meet at the top of the bell and the path is closed along its rim; a short
        // stalk rises from the top, and a lower half-arc below the rim forms the clapper.
        QPainterPath b;
        b.moveTo(0.22, 0.72);
        b.cubicTo(0.3, 0.62, 0.26, 0.3, 0.5, 0.22);
        b.cubicTo(0.74, 0.3, 0.7, 0.62, 0.78, 0.72);
        b.closeSubpath();
        p.drawPath(b);
        p.drawLine(QPointF(0.5, 0.14), QPointF(0.5, 0.22));
        p.drawArc(QRectF(0.42, 0.7, 0.16, 0.14), 180 * 16, 180 * 16);
        break;
    }
    case Glyph::Envelope:
        p.drawRoundedRect(QRectF(0.16, 0.28, 0.68, 0.46), 0.05, 0.05);
        // The flap is a V from the upper corners down to the middle.
        p.drawPolyline(QPolygonF({QPointF(0.18, 0.31), QPointF(0.5, 0.54), QPointF(0.82, 0.31)}));
        break;
    case Glyph::Wifi:
    case Glyph::WifiOff:
        // Three quarter arcs with radii 0.14, 0.29 and 0.44 open upward between 45 and 135 degrees
        // around a dot at the bottom; WifiOff adds a slightly heavier diagonal line.
        for (int i = 0; i < 3; ++i) {
            const double r = 0.14 + i * 0.15;
            p.drawArc(QRectF(0.5 - r, 0.74 - r, 2 * r, 2 * r), 45 * 16, 90 * 16);
        }
        fill();
        p.drawEllipse(QPointF(0.5, 0.72), 0.05, 0.05);
        if (glyph == Glyph::WifiOff) {
            p.setPen(QPen(color, weight * 1.1, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(0.2, 0.2), QPointF(0.8, 0.8));
        }
        break;
    case Glyph::Signal:
        fill();
        p.setPen(Qt::NoPen);
        // Four filled bars 0.16 apart on a common baseline at 0.76, growing from 0.14 to 0.56
        // high.
        for (int i = 0; i < 4; ++i) {
            const double h = 0.14 + i * 0.14;
            p.drawRoundedRect(QRectF(0.2 + i * 0.16, 0.76 - h, 0.1, h), 0.02, 0.02);
        }
        break;
    case Glyph::CloudSync: {
        QPainterPath c;
        // Winding fill and simplified merge the three overlapping ellipses into one outline, so
        // their inner overlaps are not stroked.
        c.setFillRule(Qt::WindingFill);
        c.addEllipse(QRectF(0.18, 0.42, 0.3, 0.26));
        c.addEllipse(QRectF(0.32, 0.28, 0.34, 0.34));
        c.addEllipse(QRectF(0.52, 0.4, 0.3, 0.28));
        p.drawPath(c.simplified());
        break;
    }
    case Glyph::Megaphone: {
        // A horn-shaped body, a handle below its narrow end, and a short arc in front of the bell
        // for sound.
        QPainterPath m;
        m.moveTo(0.2, 0.42);
        m.lineTo(0.36, 0.42);
        m.lineTo(0.74, 0.24);
        m.lineTo(0.74, 0.76);
        m.lineTo(0.36, 0.58);
        m.lineTo(0.2, 0.58);
        m.closeSubpath();
        p.drawPath(m);
        p.drawLine(QPointF(0.32, 0.58), QPointF(0.38, 0.78));
        p.drawArc(QRectF(0.7, 0.38, 0.16, 0.24), -60 * 16, 120 * 16);
        break;
    }
    case Glyph::Plane: {
        // A top-down plane outline, symmetric about x = 0.5, filled with no stroke.
        QPainterPath a;
        a.moveTo(0.5, 0.1);
        a.cubicTo(0.55, 0.1, 0.55, 0.2, 0.55, 0.38);
        a.lineTo(0.88, 0.58);
        a.lineTo(0.88, 0.65);
        a.lineTo(0.55, 0.54);
        a.lineTo(0.55, 0.76);
        a.lineTo(0.65, 0.84);
        a.lineTo(0.65, 0.9);
        a.lineTo(0.5, 0.85);
        a.lineTo(0.35, 0.9);
        a.lineTo(0.35, 0.84);
        a.lineTo(0.45, 0.76);
        a.lineTo(0.45, 0.54);
        a.lineTo(0.12, 0.65);
        a.lineTo(0.12, 0.58);
        a.lineTo(0.45, 0.38);
        a.cubicTo(0.45, 0.2, 0.45, 0.1, 0.5, 0.1);
        fill();
        p.setPen(Qt::NoPen);
        p.drawPath(a);
        break;
    }
    case Glyph::Gear: {
        QPainterPath g;
        const int teeth = 8;
        // Sixteen steps, each spanning pi/8 (22.5 degrees) around its centre angle, alternate
        // between radius 0.34 (tooth) and 0.27 (gap); the lines joining each step to the next form
        // the tooth flanks. A hub circle of radius 0.1 goes in the middle.
        for (int i = 0; i < teeth * 2; ++i) {
            const double a = i * M_PI / teeth;
            const double r = (i % 2 == 0) ? 0.34 : 0.27;
            const double a0 = a - M_PI / teeth / 2, a1 = a + M_PI / teeth / 2;
            const QPointF p0(0.5 + r * std::cos(a0), 0.5 + r * std::sin(a0));
            const QPointF p1(0.5 + r * std::cos(a1), 0.5 + r * std::sin(a1));
            if (i == 0)
                g.moveTo(p0);
            else
                g.lineTo(p0);
            g.lineTo(p1);
        }
        g.closeSubpath();
        p.drawPath(g);
        p.drawEllipse(QPointF(0.5, 0.5), 0.1, 0.1);
        break;
    }
    case Glyph::MapPin: {
        QPainterPath pin;
        pin.moveTo(0.5, 0.86);
        pin.cubicTo(0.3, 0.6, 0.24, 0.5, 0.24, 0.4);
        // The arc runs clockwise from the left point over the top to the right point of a circle
        // centred at (0.5, 0.4), meeting both side curves.
        pin.arcTo(QRectF(0.24, 0.14, 0.52, 0.52), 180, -180);
        pin.cubicTo(0.76, 0.5, 0.7, 0.6, 0.5, 0.86);
        p.drawPath(pin);
        p.drawEllipse(QPointF(0.5, 0.4), 0.09, 0.09);
        break;
    }
    case Glyph::Swap:
        // Two arrows on two lines, the upper one pointing right and the lower one pointing left.
        p.drawLine(QPointF(0.2, 0.36), QPointF(0.78, 0.36));
        p.drawPolyline(QPolygonF({QPointF(0.64, 0.22), QPointF(0.78, 0.36), QPointF(0.64, 0.5)}));
        p.drawLine(QPointF(0.8, 0.64), QPointF(0.22, 0.64));
        p.drawPolyline(QPolygonF({QPointF(0.36, 0.5), QPointF(0.22, 0.64), QPointF(0.36, 0.78)}));
        break;
    case Glyph::Person:
        // A head and the upper half of an ellipse for the shoulders; only that half is drawn, so
        // it stays inside the box.
        p.drawEllipse(QPointF(0.5, 0.34), 0.13, 0.13);
        p.drawArc(QRectF(0.24, 0.54, 0.52, 0.5), 0, 180 * 16);
        break;
    case Glyph::People:
        p.drawEllipse(QPointF(0.4, 0.36), 0.11, 0.11);
        p.drawArc(QRectF(0.18, 0.55, 0.44, 0.44), 0, 180 * 16);
        // A smaller second figure to the upper right, whose shoulder arc runs only 110 degrees
        // from its right side.
        p.drawEllipse(QPointF(0.66, 0.32), 0.09, 0.09);
        p.drawArc(QRectF(0.55, 0.48, 0.34, 0.38), 0, 110 * 16);
        break;
    case Glyph::Heart: {
        QPainterPath h;
        // Four curves trace the heart from the bottom point around the left lobe into the notch at
        // (0.5, 0.36), then around the right lobe back down.
        h.moveTo(0.5, 0.8);
        h.cubicTo(0.12, 0.54, 0.14, 0.22, 0.34, 0.22);
        h.cubicTo(0.44, 0.22, 0.5, 0.3, 0.5, 0.36);
        h.cubicTo(0.5, 0.3, 0.56, 0.22, 0.66, 0.22);
        h.cubicTo(0.86, 0.22, 0.88, 0.54, 0.5, 0.8);
        p.drawPath(h);
        break;
    }
    case Glyph::CardPlus:
        // A card with a stripe, and a plus centred at (0.74, 0.7) over its lower right corner.
        p.drawRoundedRect(QRectF(0.14, 0.28, 0.6, 0.42), 0.06, 0.06);
        p.drawLine(QPointF(0.14, 0.4), QPointF(0.74, 0.4));
        p.drawLine(QPointF(0.74, 0.56), QPointF(0.74, 0.84));
        p.drawLine(QPointF(0.6, 0.7), QPointF(0.88, 0.7));
        break;
    case Glyph::SunCloud: {
        p.drawEllipse(QPointF(0.38, 0.38), 0.13, 0.13);
        // Eight rays 45 degrees apart start 0.06 outside the sun's disc.
        for (int i = 0; i < 8; ++i) {
            const double a = i * M_PI / 4;
            p.drawLine(QPointF(0.38 + 0.19 * std::cos(a), 0.38 + 0.19 * std::sin(a)),
                       QPointF(0.38 + 0.25 * std::cos(a), 0.38 + 0.25 * std::sin(a)));
        }
        QPainterPath c;
        c.setFillRule(Qt::WindingFill);
        // The cloud's rounded base and top bump are merged into one outline and drawn with a fully
        // transparent brush, so nothing is filled.
        c.addRoundedRect(QRectF(0.34, 0.56, 0.5, 0.22), 0.11, 0.11);
        c.addEllipse(QRectF(0.46, 0.44, 0.24, 0.24));
        p.setBrush(QColor(0, 0, 0, 0));
        p.drawPath(c.simplified());
        break;
    }
    case Glyph::Phonebook:
        // A book with three tabs sticking out past its left side and a contact's head and
        // shoulders on the cover.
        p.drawRoundedRect(QRectF(0.26, 0.16, 0.5, 0.68), 0.05, 0.05);
        p.drawLine(QPointF(0.2, 0.3), QPointF(0.3, 0.3));
        p.drawLine(QPointF(0.2, 0.5), QPointF(0.3, 0.5));
        p.drawLine(QPointF(0.2, 0.7), QPointF(0.3, 0.7));
        p.drawEllipse(QPointF(0.52, 0.4), 0.08, 0.08);
        p.drawArc(QRectF(0.38, 0.54, 0.28, 0.2), 0, 180 * 16);
        break;
    case Glyph::Cart:
        // One polyline draws the handle, the basket bottom, its far side and its top edge; two
        // small circles are the wheels.
        p.drawPolyline(QPolygonF({QPointF(0.14, 0.24), QPointF(0.26, 0.24), QPointF(0.36, 0.62), QPointF(0.76, 0.62),
                                  QPointF(0.84, 0.34), QPointF(0.3, 0.34)}));
        p.drawEllipse(QPointF(0.4, 0.76), 0.05, 0.05);
        p.drawEllipse(QPointF(0.7, 0.76), 0.05, 0.05);
        break;
    case Glyph::Star: {
        QPolygonF s;
        // Ten points alternate between outer radius 0.36 and inner radius 0.15, starting straight
        // up, around a centre at y 0.53.
        for (int i = 0; i < 10; ++i) {
            const double a = -M_PI / 2 + i * M_PI / 5;
            const double r = i % 2 == 0 ? 0.36 : 0.15;
            s << QPointF(0.5 + r * std::cos(a), 0.53 + r * std::sin(a));
        }
        p.drawPolygon(s);
        break;
    }
    case Glyph::Speech: {
        QPainterPath b;
        b.addRoundedRect(QRectF(0.16, 0.22, 0.68, 0.46), 0.12, 0.12);
        QPainterPath tail;
        tail.moveTo(0.3, 0.64);
        tail.lineTo(0.26, 0.84);
        tail.lineTo(0.46, 0.66);
        // united closes the open tail into a triangle and merges it with the bubble, so the
        // outline has no seam where they meet.
        p.drawPath(b.united(tail));
        break;
    }
    case Glyph::Home:
        // A roof line, walls left open at the top under the roof, and a door on the floor line.
        p.drawPolyline(QPolygonF({QPointF(0.14, 0.5), QPointF(0.5, 0.18), QPointF(0.86, 0.5)}));
        p.drawPolyline(QPolygonF({QPointF(0.26, 0.42), QPointF(0.26, 0.82), QPointF(0.74, 0.82), QPointF(0.74, 0.42)}));
        p.drawRect(QRectF(0.43, 0.6, 0.14, 0.22));
        break;
    case Glyph::Back:
        // An arrowhead and a shaft pointing left, then a clockwise half-circle over the right side
        // that turns the shaft back.
        p.drawPolyline(QPolygonF({QPointF(0.42, 0.24), QPointF(0.18, 0.48), QPointF(0.42, 0.72)}));
        p.drawLine(QPointF(0.2, 0.48), QPointF(0.66, 0.48));
        p.drawArc(QRectF(0.46, 0.48, 0.36, 0.36), 90 * 16, -180 * 16);
        break;
    case Glyph::Globe:
        // An outline circle, a narrow ellipse as the meridian, and three horizontal lines for the
        // equator and two parallels.
        p.drawEllipse(QPointF(0.5, 0.5), 0.34, 0.34);
        p.drawEllipse(QPointF(0.5, 0.5), 0.14, 0.34);
        p.drawLine(QPointF(0.16, 0.5), QPointF(0.84, 0.5));
        p.drawLine(QPointF(0.22, 0.32), QPointF(0.78, 0.32));
        p.drawLine(QPointF(0.22, 0.68), QPointF(0.78, 0.68));
        break;
    case Glyph::Clock:
        p.drawEllipse(QPointF(0.5, 0.5), 0.34, 0.34);
        // Hands at 12 and at about 4 o'clock.
        p.drawPolyline(QPolygonF({QPointF(0.5, 0.28), QPointF(0.5, 0.5), QPointF(0.66, 0.6)}));
        break;
    case Glyph::Document:
        // The upper right corner is cut off diagonally; three text lines sit 0.12 apart.
        p.drawPolygon(QPolygonF({QPointF(0.26, 0.14), QPointF(0.6, 0.14), QPointF(0.76, 0.3), QPointF(0.76, 0.86),
                                 QPointF(0.26, 0.86)}));
        for (int i = 0; i < 3; ++i)
            p.drawLine(QPointF(0.36, 0.44 + i * 0.12), QPointF(0.66, 0.44 + i * 0.12));
        break;
    case Glyph::Qr:
        // Three outlined finder squares at the corners other than lower right, each with a filled
        // square inset by 0.08; three small filled squares go in the lower right.
        for (const QPointF &o : {QPointF(0.16, 0.16), QPointF(0.58, 0.16), QPointF(0.16, 0.58)}) {
            p.drawRect(QRectF(o, QSizeF(0.26, 0.26)));
        }
        fill();
        p.setPen(Qt::NoPen);
        for (const QPointF &o : {QPointF(0.24, 0.24), QPointF(0.66, 0.24), QPointF(0.24, 0.66)})
            p.drawRect(QRectF(o, QSizeF(0.1, 0.1)));
        p.drawRect(QRectF(0.6, 0.6, 0.1, 0.1));
        p.drawRect(QRectF(0.74, 0.74, 0.1, 0.1));
        p.drawRect(QRectF(0.74, 0.6, 0.06, 0.06));
        break;
    case Glyph::Search:
        // A lens circle and a handle starting near its lower right edge.
        p.drawEllipse(QPointF(0.44, 0.44), 0.22, 0.22);
        p.drawLine(QPointF(0.6, 0.6), QPointF(0.8, 0.8));
        break;
    case Glyph::Upload:
        // An arrow pointing up out of a tray open at the top.
        p.drawLine(QPointF(0.5, 0.2), QPointF(0.5, 0.64));
        p.drawPolyline(QPolygonF({QPointF(0.32, 0.38), QPointF(0.5, 0.2), QPointF(0.68, 0.38)}));
        p.drawPolyline(QPolygonF({QPointF(0.2, 0.6), QPointF(0.2, 0.8), QPointF(0.8, 0.8), QPointF(0.8, 0.6)}));
        break;
    case Glyph::Lock:
        // The shackle is the upper half of an arc ending at y 0.37, with short legs down to the
        // body; the body is filled and still outlined, and the keyhole is drawn over it with a
        // translucent dark pen.
        p.drawArc(QRectF(0.32, 0.16, 0.36, 0.42), 0, 180 * 16);
        p.drawLine(QPointF(0.32, 0.37), QPointF(0.32, 0.46));
        p.drawLine(QPointF(0.68, 0.37), QPointF(0.68, 0.46));
        fill();
        p.drawRoundedRect(QRectF(0.24, 0.46, 0.52, 0.38), 0.06, 0.06);
        p.setPen(QPen(QColor(0, 0, 0, 110), weight, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(0.5, 0.6), QPointF(0.5, 0.7));
        break;
    case Glyph::Camera:
        // A rounded body with a raised top at its middle and a round lens.
        p.drawRoundedRect(QRectF(0.14, 0.32, 0.72, 0.46), 0.06, 0.06);
        p.drawPolyline(QPolygonF({QPointF(0.36, 0.32), QPointF(0.42, 0.22), QPointF(0.58, 0.22), QPointF(0.64, 0.32)}));
        p.drawEllipse(QPointF(0.5, 0.55), 0.13, 0.13);
        break;
    case Glyph::Barcode:
        // Nine bars 0.075 apart, every third 0.05 wide and the rest 0.025; fillRect ignores the
        // pen and the brush.
        for (int i = 0; i < 9; ++i) {
            const double w = (i % 3 == 0) ? 0.05 : 0.025;
            p.fillRect(QRectF(0.18 + i * 0.075, 0.24, w, 0.52), color);
        }
        break;
    case Glyph::Bag:
    case Glyph::Suitcase:
        // Bag and suitcase share the body and handle; the suitcase gets two upright straps, the
        // bag one band across.
        p.drawRoundedRect(QRectF(0.18, 0.34, 0.64, 0.46), 0.06, 0.06);
        p.drawRoundedRect(QRectF(0.38, 0.2, 0.24, 0.14), 0.04, 0.04);
        if (glyph == Glyph::Suitcase) {
            p.drawLine(QPointF(0.34, 0.36), QPointF(0.34, 0.78));
            p.drawLine(QPointF(0.66, 0.36), QPointF(0.66, 0.78));
        } else {
            p.drawLine(QPointF(0.18, 0.5), QPointF(0.82, 0.5));
        }
        break;
    case Glyph::Chart:
        // Two axes and a rising line.
        p.drawPolyline(QPolygonF({QPointF(0.18, 0.18), QPointF(0.18, 0.82), QPointF(0.84, 0.82)}));
        p.drawPolyline(QPolygonF({QPointF(0.26, 0.66), QPointF(0.44, 0.48), QPointF(0.58, 0.58), QPointF(0.8, 0.3)}));
        break;
    case Glyph::List:
        for (int i = 0; i < 3; ++i) {
            // With the round-capped pen each point shows as a dot as wide as the stroke.
            p.drawPoint(QPointF(0.22, 0.3 + i * 0.2));
            p.drawLine(QPointF(0.36, 0.3 + i * 0.2), QPointF(0.8, 0.3 + i * 0.2));
        }
        break;
    case Glyph::Refresh:
        // A 300-degree arc leaves a gap around 3 o'clock, and the arrowhead sits where the arc
        // starts at 30 degrees, near (0.76, 0.35).
        p.drawArc(QRectF(0.2, 0.2, 0.6, 0.6), 30 * 16, 300 * 16);
        p.drawPolyline(QPolygonF({QPointF(0.78, 0.2), QPointF(0.77, 0.36), QPointF(0.62, 0.34)}));
        break;
    case Glyph::Funnel:
        // An outline funnel whose spout is longer on the right than on the left.
        p.drawPolygon(QPolygonF({QPointF(0.16, 0.22), QPointF(0.84, 0.22), QPointF(0.58, 0.52), QPointF(0.58, 0.8),
                                 QPointF(0.42, 0.72), QPointF(0.42, 0.52)}));
        break;
    case Glyph::Transit:
        // An arrow pointing right with the left half of an ellipse behind its tail.
        p.drawLine(QPointF(0.2, 0.5), QPointF(0.76, 0.5));
        p.drawPolyline(QPolygonF({QPointF(0.6, 0.32), QPointF(0.8, 0.5), QPointF(0.6, 0.68)}));
        p.drawArc(QRectF(0.16, 0.24, 0.3, 0.52), 90 * 16, 180 * 16);
        break;
    case Glyph::Cake:
        // A tier with a stripe and three candles, each with an oval flame.
        p.drawRoundedRect(QRectF(0.2, 0.5, 0.6, 0.3), 0.04, 0.04);
        p.drawLine(QPointF(0.2, 0.62), QPointF(0.8, 0.62));
        for (double x : {0.35, 0.5, 0.65}) {
            p.drawLine(QPointF(x, 0.36), QPointF(x, 0.5));
            p.drawEllipse(QPointF(x, 0.28), 0.025, 0.04);
        }
        break;
    case Glyph::Exclaim:
        // The dot is filled and still outlined by the pen.
        p.drawLine(QPointF(0.5, 0.2), QPointF(0.5, 0.6));
        fill();
        p.drawEllipse(QPointF(0.5, 0.76), 0.04, 0.04);
        break;
    case Glyph::Phone: {
        // A handset silhouette, filled with no stroke.
        QPainterPath h;
        h.moveTo(0.26, 0.18);
        h.lineTo(0.38, 0.18);
        h.lineTo(0.44, 0.34);
        h.lineTo(0.36, 0.42);
        h.cubicTo(0.42, 0.56, 0.48, 0.62, 0.6, 0.66);
        h.lineTo(0.68, 0.58);
        h.lineTo(0.84, 0.64);
        h.lineTo(0.84, 0.76);
        h.cubicTo(0.84, 0.82, 0.76, 0.86, 0.7, 0.84);
        h.cubicTo(0.42, 0.76, 0.24, 0.58, 0.18, 0.3);
        h.cubicTo(0.16, 0.22, 0.2, 0.18, 0.26, 0.18);
        fill();
        p.setPen(Qt::NoPen);
        p.drawPath(h);
        break;
    }
    case Glyph::Cross:
        fill();
        p.setPen(Qt::NoPen);
        // Two overlapping filled bars; with no pen there is no outline where they cross.
        p.drawRoundedRect(QRectF(0.4, 0.18, 0.2, 0.64), 0.04, 0.04);
        p.drawRoundedRect(QRectF(0.18, 0.4, 0.64, 0.2), 0.04, 0.04);
        break;
    case Glyph::Meal:
        // On the left a shaft with a U of tines; on the right a handle under an oval head.
        p.drawLine(QPointF(0.34, 0.18), QPointF(0.34, 0.82));
        p.drawPolyline(QPolygonF({QPointF(0.24, 0.18), QPointF(0.24, 0.38), QPointF(0.44, 0.38), QPointF(0.44, 0.18)}));
        p.drawLine(QPointF(0.66, 0.5), QPointF(0.66, 0.82));
        p.drawEllipse(QRectF(0.58, 0.16, 0.16, 0.36));
        break;
    case Glyph::Wheelchair:
        // Head, a body line from the back to the seat and footrest, an arm line, and a 300-degree
        // wheel with a gap at its lower right.
        p.drawEllipse(QPointF(0.44, 0.18), 0.07, 0.07);
        p.drawPolyline(QPolygonF({QPointF(0.42, 0.3), QPointF(0.44, 0.54), QPointF(0.66, 0.54), QPointF(0.74, 0.76),
                                  QPointF(0.82, 0.72)}));
        p.drawLine(QPointF(0.43, 0.4), QPointF(0.6, 0.4));
        p.drawArc(QRectF(0.2, 0.46, 0.4, 0.4), 0, 300 * 16);
        break;
    case Glyph::Bed:
        // A headboard post, the frame with a foot post, a mattress and a round pillow.
        p.drawPolyline(QPolygonF({QPointF(0.14, 0.3), QPointF(0.14, 0.76)}));
        p.drawPolyline(QPolygonF({QPointF(0.14, 0.62), QPointF(0.86, 0.62), QPointF(0.86, 0.76)}));
        p.drawRoundedRect(QRectF(0.38, 0.44, 0.46, 0.14), 0.05, 0.05);
        p.drawEllipse(QPointF(0.26, 0.5), 0.07, 0.07);
        break;
    case Glyph::Info:
        // An outline circle with a stem and a filled dot above it.
        p.drawEllipse(QPointF(0.5, 0.5), 0.34, 0.34);
        p.drawLine(QPointF(0.5, 0.46), QPointF(0.5, 0.7));
        fill();
        p.drawEllipse(QPointF(0.5, 0.33), 0.03, 0.03);
        break;
    case Glyph::Grid:
        // Four rounded squares of side 0.26 with gaps of 0.08.
        for (int i = 0; i < 2; ++i)
            for (int j = 0; j < 2; ++j)
                p.drawRoundedRect(QRectF(0.2 + i * 0.34, 0.2 + j * 0.34, 0.26, 0.26), 0.05, 0.05);
        break;
    case Glyph::Pencil: {
        // The pencil body is a five-sided outline with its point at the lower left, and one line
        // crosses it near the top end.
        QPolygonF b({QPointF(0.22, 0.78), QPointF(0.26, 0.62), QPointF(0.66, 0.22), QPointF(0.78, 0.34),
                     QPointF(0.38, 0.74)});
        p.drawPolygon(b);
        p.drawLine(QPointF(0.58, 0.3), QPointF(0.7, 0.42));
        break;
    }
    case Glyph::Check:
        // One check stroke, bending at (0.42, 0.7).
        p.drawPolyline(QPolygonF({QPointF(0.24, 0.52), QPointF(0.42, 0.7), QPointF(0.78, 0.3)}));
        break;
    case Glyph::XMark:
        // Two diagonals crossing at the centre.
        p.drawLine(QPointF(0.28, 0.28), QPointF(0.72, 0.72));
        p.drawLine(QPointF(0.72, 0.28), QPointF(0.28, 0.72));
        break;
    case Glyph::Baby:
        // Face, a lower half-arc smile, filled eyes, then the brush is cleared before a 270-degree
        // curl on top.
        p.drawEllipse(QPointF(0.5, 0.46), 0.26, 0.26);
        p.drawArc(QRectF(0.4, 0.5, 0.2, 0.12), 180 * 16, 180 * 16);
        fill();
        p.drawEllipse(QPointF(0.41, 0.42), 0.025, 0.025);
        p.drawEllipse(QPointF(0.59, 0.42), 0.025, 0.025);
        p.setBrush(Qt::NoBrush);
        p.drawArc(QRectF(0.44, 0.12, 0.12, 0.12), 0, 270 * 16);
        break;
    case Glyph::Child:
        // A stick figure: head, body, arms raised toward the middle and legs spread.
        p.drawEllipse(QPointF(0.5, 0.28), 0.11, 0.11);
        p.drawLine(QPointF(0.5, 0.4), QPointF(0.5, 0.62));
        p.drawPolyline(QPolygonF({QPointF(0.3, 0.5), QPointF(0.5, 0.44), QPointF(0.7, 0.5)}));
        p.drawPolyline(QPolygonF({QPointF(0.36, 0.84), QPointF(0.5, 0.62), QPointF(0.64, 0.84)}));
        break;
    case Glyph::Handshake:
        // Two zigzag polylines, the upper one for the arms and the lower one for the gripping
        // hands.
        p.drawPolyline(QPolygonF({QPointF(0.12, 0.42), QPointF(0.3, 0.34), QPointF(0.5, 0.44), QPointF(0.7, 0.34),
                                  QPointF(0.88, 0.42)}));
        p.drawPolyline(QPolygonF({QPointF(0.3, 0.5), QPointF(0.42, 0.62), QPointF(0.52, 0.54), QPointF(0.62, 0.66),
                                  QPointF(0.72, 0.5)}));
        break;
    case Glyph::Chevrons:
        // Two chevrons side by side, both pointing right.
        p.drawPolyline(QPolygonF({QPointF(0.22, 0.24), QPointF(0.46, 0.5), QPointF(0.22, 0.76)}));
        p.drawPolyline(QPolygonF({QPointF(0.52, 0.24), QPointF(0.76, 0.5), QPointF(0.52, 0.76)}));
        break;
    }
    // Restoring undoes the translate, the scale, the pen, the brush and the render hint, so the
    // caller's painter is as it was.
    p.restore();
}
