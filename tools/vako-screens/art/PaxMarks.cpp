// The passenger list's mark on passengers who checked in since the last download.
#include "tools/vako-screens/art/ArtKit.h"

using namespace Art;

namespace
{

// A small ribbon with "NEW": drawn at twice the size it is shown (44 x 20).
QImage newMark()
{
    QImage img = canvas(88, 40);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QRectF plate(3, 4, 82, 32);
    QPainterPath shadow;
    shadow.addRoundedRect(plate.translated(0, 2), 9, 9);
    p.fillPath(shadow, QColor(0, 0, 0, 90));
    QLinearGradient fill(plate.topLeft(), plate.bottomLeft());
    fill.setColorAt(0.0, QColor(255, 122, 72));
    fill.setColorAt(1.0, QColor(214, 48, 36));
    QPainterPath body;
    body.addRoundedRect(plate, 9, 9);
    p.fillPath(body, fill);
    p.setPen(linePen(QColor(255, 255, 255, 170), 2));
    p.drawPath(body);
    centredText(p, plate.adjusted(6, 2, -6, -2), QStringLiteral("NEW"), Qt::white, 24);
    return img;
}

} // namespace

void drawPaxMarks(const QString &dir)
{
    save(newMark(), dir, QStringLiteral("new_mark.png"));
}
