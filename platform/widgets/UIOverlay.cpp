/*
 * Paints a translucent panel in one of two modes. Until setCornerType is first called, it fills
 * its bounds with black at 45 % alpha, rounded by 5 on every corner. After that call, it fills a
 * path it builds itself, rounded by 5 only on the flagged corners, with the colour from
 * setBackgroundColor. m_background starts fully transparent, so a masked panel shows nothing until
 * a colour is set. Each setter calls update, so a change appears at the next paint.
 */
#include "platform/widgets/UIOverlay.h"

#include <QPainter>
#include <QPainterPath>

UIOverlay::UIOverlay(QWidget *parent) : QWidget(parent)
{
    // Lets the parent's pixels show through the alpha fills drawn in paintEvent.
    setAttribute(Qt::WA_TranslucentBackground);
}

void UIOverlay::setCornerType(uint corners)
{
    // Nothing clears this flag, so once corners are chosen the panel never goes back to the plain
    // black mode.
    m_masked = true;
    m_corners = corners;
    update();
}

void UIOverlay::setBackgroundColor(const QColor &color)
{
    m_background = color;
    update();
}

void UIOverlay::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    const QRectF r = rect();
    if (!m_masked) {
        p.setBrush(QColor(0, 0, 0, int(0.45 * 255)));
        p.drawRoundedRect(r, 5, 5);
        return;
    }
    // The rounded-rectangle path over the bounds with radius 5 on the chosen corners.
    const qreal k = 5;
    QPainterPath path;
    // A corner whose flag is absent gets 0, so its quadTo collapses to a point and that corner
    // stays square. For example, corners 9 (TopLeft | BottomRight) curves only those two corners.
    auto corner = [&](uint flag) { return (m_corners & flag) ? k : 0.0; };
    path.moveTo(r.left() + corner(TopLeft), r.top());
    path.lineTo(r.right() - corner(TopRight), r.top());
    path.quadTo(r.right(), r.top(), r.right(), r.top() + corner(TopRight));
    path.lineTo(r.right(), r.bottom() - corner(BottomRight));
    path.quadTo(r.right(), r.bottom(), r.right() - corner(BottomRight), r.bottom());
    path.lineTo(r.left() + corner(BottomLeft), r.bottom());
    path.quadTo(r.left(), r.bottom(), r.left(), r.bottom() - corner(BottomLeft));
    path.lineTo(r.left(), r.top() + corner(TopLeft));
    path.quadTo(r.left(), r.top(), r.left() + corner(TopLeft), r.top());
    p.setBrush(m_background);
    p.drawPath(path);
}
