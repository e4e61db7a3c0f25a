/*
 * Keeps a page count and a current page clamped to it. It paints one 7-pixel dot per page at
 * 16-pixel steps, centred in the widget, and the size hint grows by 16 per page.
 */
#include "platform/widgets/PageControl.h"

#include <QPainter>

PageControl::PageControl(QWidget *parent) : QWidget(parent) {}

void PageControl::setNumberOfPages(int pages)
{
    m_pages = qMax(0, pages);
    // The current page stays within the pages there are.
    m_current = qBound(0, m_current, qMax(0, m_pages - 1));
    updateGeometry();
    update();
}

void PageControl::setCurrentPage(int page)
{
    // With no pages the upper bound is 0, so the current page is 0. With 5 pages,
    // setCurrentPage(9) gives 4.
    m_current = qBound(0, page, qMax(0, m_pages - 1));
    update();
}

QSize PageControl::sizeHint() const
{
    return QSize(qMax(16, m_pages * 16), 20);
}

void PageControl::paintEvent(QPaintEvent *)
{
    // A single page shows no dots.
    if (m_pages <= 1)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    const qreal step = 16;
    // Centre of the first dot: at 200 wide with 3 pages, (200 - 48) / 2 + 8 = 84, then 100 and
    // 116.
    qreal x = (width() - step * m_pages) / 2.0 + step / 2.0;
    for (int i = 0; i < m_pages; ++i, x += step) {
        p.setBrush(i == m_current ? QColor(255, 255, 255) : QColor(255, 255, 255, 90));
        p.drawEllipse(QPointF(x, height() / 2.0), 3.5, 3.5);
    }
}
