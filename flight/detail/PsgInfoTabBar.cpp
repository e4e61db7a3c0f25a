/*
 * Draws the tab items as equal slices of a rounded translucent bar and turns a left-button press
 * and release on the same item into a selection. The press remembers the item under it, and the
 * release selects and reports only if it lands on that same item.
 */
#include "flight/detail/PsgInfoTabBar.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

PsgInfoTabBar::PsgInfoTabBar(const QList<Item> &items, QWidget *parent) : QWidget(parent), m_items(items)
{
    setAttribute(Qt::WA_StyledBackground, false);
}

void PsgInfoTabBar::setSelectedIndex(int index)
{
    // Out-of-range indexes and the current index are ignored, and nothing is reported.
    if (index < 0 || index >= count() || index == m_selected)
        return;
    m_selected = index;
    update();
}

QRect PsgInfoTabBar::itemRect(int index) const
{
    if (index < 0 || index >= count())
        return QRect();
    const int n = count();
    // Edges are computed from the total width, so rounding spreads over the items and they tile
    // without gaps; e.g. a width of 100 over 6 items gives edges at 0, 16, 33, 50 and so on.
    const int left = width() * index / n;
    const int right = width() * (index + 1) / n;
    return QRect(left, 0, right - left, height());
}

int PsgInfoTabBar::itemAt(const QPoint &pos) const
{
    for (int i = 0; i < count(); ++i) {
        if (itemRect(i).contains(pos))
            return i;
    }
    return -1;
}

void PsgInfoTabBar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath bar;
    bar.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    p.fillPath(bar, QColor(0, 0, 0, 110));
    QFont font = p.font();
    font.setFamily(QStringLiteral("HelveticaNeue-Light"));
    font.setPixelSize(13);
    p.setFont(font);
    for (int i = 0; i < count(); ++i) {
        const QRect r = itemRect(i);
        const bool selected = i == m_selected;
        if (selected) {
            QPainterPath mark;
            mark.addRoundedRect(QRectF(r).adjusted(4, 4, -4, -4), 6, 6);
            p.fillPath(mark, QColor(255, 255, 255, 60));
        }
        // The icon is at most 30 square and leaves 26 pixels for the title, e.g. a height of 40
        // gives a 14-pixel icon.
        const int iconSide = qMin(30, qMax(0, r.height() - 26));
        const QRect iconRect(r.center().x() - iconSide / 2, r.top() + 5, iconSide, iconSide);
        // Unselected items are dimmed, and opacity is reset after each item.
        p.setOpacity(selected ? 1.0 : 0.55);
        if (!m_items.at(i).icon.isNull())
            p.drawImage(iconRect, m_items.at(i).icon);
        p.setPen(selected ? QColor(255, 214, 102) : QColor(220, 220, 220));
        p.drawText(QRect(r.left(), iconRect.bottom() + 2, r.width(), r.bottom() - iconRect.bottom() - 2),
                   Qt::AlignHCenter | Qt::AlignTop, m_items.at(i).title);
        p.setOpacity(1.0);
    }
}

void PsgInfoTabBar::mousePressEvent(QMouseEvent *event)
{
    m_pressed = event->button() == Qt::LeftButton ? itemAt(event->position().toPoint()) : -1;
    event->accept();
}

void PsgInfoTabBar::mouseReleaseEvent(QMouseEvent *event)
{
    const int index = itemAt(event->position().toPoint());
    // Sliding off the pressed item, or releasing another button, cancels the tap.
    const bool tapped = event->button() == Qt::LeftButton && index >= 0 && index == m_pressed;
    m_pressed = -1;
    event->accept();
    if (!tapped)
        return;
    m_selected = index;
    update();
    Q_EMIT didSelectItem(index);
}
