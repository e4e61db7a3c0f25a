/*
 * Builds a transparent layer the size of the host, with a white panel holding the list.
 * presentFromRect places the panel and its arrow, a click on a row goes through choose to the
 * chosen signal, and a press on the layer beside the panel dismisses it. Dismissal happens once
 * and deletes the popover.
 */
#include "ListPopover.h"

#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace
{
const int kArrow = 12;
}

ListPopover::ListPopover(const QStringList &titles, const QSize &contentSize, QWidget *host)
    : QWidget(host), m_titles(titles), m_contentSize(contentSize)
{
    setObjectName(QStringLiteral("listPopoverLayer"));
    // Covering the whole host is what lets a press anywhere beside the panel reach mousePressEvent
    // and dismiss the list.
    setGeometry(host ? host->rect() : QRect(QPoint(), contentSize));
    m_panel = new QWidget(this);
    m_panel->setObjectName(QStringLiteral("listPopover"));
    m_panel->setAttribute(Qt::WA_StyledBackground);
    m_panel->setStyleSheet(QStringLiteral("QWidget#listPopover { background: white; border-radius: 8px; }"
                                          "QListWidget { border: none; font-size: 16px; color: black; }"
                                          "QListWidget::item { padding: 10px 8px; border-bottom: 1px solid #ddd; }"
                                          "QListWidget::item:selected { background: #cfe3ff; color: black; }"));
    auto *layout = new QVBoxLayout(m_panel);
    layout->setContentsMargins(4, 6, 4, 6);
    m_list = new QListWidget(m_panel);
    m_list->setObjectName(QStringLiteral("listPopoverRows"));
    m_list->addItems(titles);
    layout->addWidget(m_list);
    m_panel->resize(contentSize);
    // A click only reports the row; the popover stays until dismiss is called.
    connect(m_list, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) { choose(m_list->row(item)); });
}

void ListPopover::presentFromRect(const QRect &anchor)
{
    const QRect area = rect();
    QPoint tip(anchor.center().x(), anchor.bottom() + 1);
    // Centres the panel under the anchor, then keeps 8 pixels from both edges. For example, a host
    // 1024 wide, a panel 300 wide and an anchor centred at 900 give 750, which is clamped to 716.
    int x = tip.x() - m_contentSize.width() / 2;
    x = qBound(8, x, qMax(8, area.width() - m_contentSize.width() - 8));
    int y = tip.y() + kArrow;
    // When the panel would run off the bottom it is pushed up, possibly above the tip; paintEvent
    // then draws no arrow.
    if (y + m_contentSize.height() > area.height() - 8)
        y = qMax(8, area.height() - m_contentSize.height() - 8);
    m_arrowTip = tip;
    m_panel->move(x, y);
    raise();
    show();
    update();
}

void ListPopover::dismiss()
{
    // Guards against a second hide, signal and deleteLater.
    if (m_done)
        return;
    m_done = true;
    hide();
    Q_EMIT dismissed();
    deleteLater();
}

void ListPopover::choose(int row)
{
    if (m_done)
        return;
    // Rows outside the title list, and any row after dismissal, emit nothing.
    if (row >= 0 && row < m_titles.size())
        Q_EMIT chosen(row);
}

void ListPopover::mousePressEvent(QMouseEvent *event)
{
    // Accepted so the press never reaches the widgets beneath. Presses inside the panel's frame
    // but outside the list do not dismiss.
    event->accept();
    if (!m_panel->geometry().contains(event->position().toPoint()))
        dismiss();
}

void ListPopover::paintEvent(QPaintEvent *)
{
    // Only the arrow; the layer itself stays transparent.
    const QRect panel = m_panel->geometry();
    if (m_arrowTip.y() >= panel.top())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath arrow;
    // Keeps the arrow at least 16 pixels inside the panel's corners.
    const int ax = qBound(panel.left() + 16, m_arrowTip.x(), panel.right() - 16);
    arrow.moveTo(ax, panel.top() - kArrow);
    arrow.lineTo(ax - kArrow, panel.top() + 1);
    arrow.lineTo(ax + kArrow, panel.top() + 1);
    arrow.closeSubpath();
    p.fillPath(arrow, Qt::white);
}
