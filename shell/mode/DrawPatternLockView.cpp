/*
 * Paints the lock's translucent grey backdrop and the line through the dots reached, and turns
 * touch events into lists of positions for the controller's touches methods. The controller feeds
 * it with addDotView as dots are reached and with drawLineFromLastDotTo as the finger moves. Each
 * call of drawLineFromLastDotTo asks for one repaint, which draws the line once.
 */
#include "shell/mode/DrawPatternLockView.h"

#include "shell/mode/DrawPatternLockViewController.h"

#include <QPainter>
#include <QPainterPath>
#include <QTouchEvent>

DrawPatternLockView::DrawPatternLockView(DrawPatternLockViewController *controller, QWidget *parent)
    : QWidget(parent), m_controller(controller)
{
    setAttribute(Qt::WA_AcceptTouchEvents);
}

void DrawPatternLockView::addDotView(UIImageView *dotView)
{
    _dotViews.append(dotView);
}

void DrawPatternLockView::clearDotViews()
{
    _dotViews.clear();
}

QList<UIImageView *> DrawPatternLockView::dotViews() const
{
    QList<UIImageView *> list;
    // Dots deleted in the meantime show up as null pointers and are left out.
    for (const auto &d : _dotViews) {
        if (d)
            list.append(d);
    }
    return list;
}

void DrawPatternLockView::drawLineFromLastDotTo(const QPointF &point)
{
    _trackPointValue = point;
    update();
}

void DrawPatternLockView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // 0.6 * 255 gives an alpha of 153.
    p.fillRect(rect(), QColor(127, 127, 127, int(0.6 * 255)));
    drawRect(p);
}

void DrawPatternLockView::drawRect(QPainter &p)
{
    if (!_trackPointValue)
        return;
    const QList<UIImageView *> dots = dotViews();
    // With no dot reached there is no line, even while the finger moves.
    if (!dots.isEmpty()) {
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        // The path starts at the first dot's centre, passes each later dot's centre in the order
        // reached, and ends at the finger.
        path.moveTo(QRectF(dots.first()->geometry()).center());
        for (int i = 1; i < dots.size(); ++i)
            path.lineTo(QRectF(dots.at(i)->geometry()).center());
        path.lineTo(*_trackPointValue);
        QPen pen(QColor::fromRgbF(0.5, 0.5, 0.5, 0.8), 10, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
    }
    // Each movement of the finger asks for a fresh drawing.
    _trackPointValue.reset();
}

bool DrawPatternLockView::event(QEvent *e)
{
    switch (e->type()) {
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel: {
        auto *te = static_cast<QTouchEvent *>(e);
        QList<QPointF> points;
        for (const QEventPoint &pt : te->points())
            points.append(pt.position());
        if (m_controller) {
            if (e->type() == QEvent::TouchBegin)
                m_controller->touchesBegan(points);
            else if (e->type() == QEvent::TouchUpdate)
                m_controller->touchesMoved(points);
            else if (e->type() == QEvent::TouchEnd)
                m_controller->touchesEnded(points);
            else
                m_controller->touchesCancelled(points);
        }
        // Accepting TouchBegin is what makes Qt send the later updates and the end of the same
        // touch to this widget.
        e->accept();
        return true;
    }
    default:
        return QWidget::event(e);
    }
}
