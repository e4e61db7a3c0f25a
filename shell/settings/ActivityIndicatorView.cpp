/*
 * Draws a spinner of twelve spokes set 30 degrees apart, letting mouse events pass through. While
 * animating, a timer advances the step every 80 ms and repaints; stopping freezes the current
 * frame.
 */
#include "shell/settings/ActivityIndicatorView.h"

#include <QPainter>
#include <QtMath>

ActivityIndicatorView::ActivityIndicatorView(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_timer.setInterval(80);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        m_step = (m_step + 1) % 12;
        update();
    });
}

void ActivityIndicatorView::startAnimating()
{
    m_timer.start();
    update();
}

void ActivityIndicatorView::stopAnimating()
{
    m_timer.stop();
    update();
}

void ActivityIndicatorView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal side = qMin(width(), height());
    p.translate(width() / 2.0, height() / 2.0);
    QPen pen(m_color);
    // The pen is a tenth of the shorter side but never under 2 px: a 26 px view gets 2.6.
    pen.setWidthF(qMax<qreal>(2.0, side / 10.0));
    pen.setCapStyle(Qt::RoundCap);
    for (int i = 0; i < 12; ++i) {
        QColor c = m_color;
        // Opacity runs from 0.15 to 1 around the ring: at step 3, spoke 3 gets 0.15 and spoke 2
        // gets 0.15 + 0.85 × 11/11 = 1.
        c.setAlphaF(0.15 + 0.85 * ((i + 12 - m_step) % 12) / 11.0);
        pen.setColor(c);
        p.setPen(pen);
        p.drawLine(QPointF(0, -side * 0.22), QPointF(0, -side * 0.42));
        p.rotate(30);
    }
}
