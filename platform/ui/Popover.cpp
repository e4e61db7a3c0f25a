/*
 * Lays a transparent layer over its host and shows a white panel holding the content, with an
 * arrow pointing at an anchor rectangle. presentFromRect picks a side through placeContent, places
 * the panel there and shows the layer; paintEvent then draws the arrow on that side. A press on
 * the layer outside the panel, or a window press passed to takePressBeside, can dismiss the
 * popover. Dismissal happens once: it emits dismissed and deletes the popover later. The layer is
 * registered with ModalFocus from construction, so it holds the window's keyboard once shown.
 */
#include "platform/ui/Popover.h"

#include "platform/ui/ModalFocus.h"
#include "platform/ui/SecondTapGuard.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace
{
// kArrow is the arrow's length and the room it needs beside the anchor. kMargin is kept between
// the panel and the area's edges. kPadding pads the panel above and below its content.
constexpr int kArrow = 12;
constexpr int kMargin = 8;
constexpr int kPadding = 6;

// Whether a lies over b: of their branches below the widget holding both, a's was stacked later.
bool liesOver(const QWidget *a, const QWidget *b)
{
    // Walks up a's ancestors until one also holds b, then compares the two branches by their place
    // in that widget's children(). raise() moves a widget to the end of that list.
    for (const QWidget *branchA = a; branchA && branchA->parentWidget(); branchA = branchA->parentWidget()) {
        const QWidget *common = branchA->parentWidget();
        if (!common->isAncestorOf(b))
            continue;
        const QWidget *branchB = b;
        while (branchB->parentWidget() != common)
            branchB = branchB->parentWidget();
        const QObjectList &order = common->children();
        return order.indexOf(branchA) > order.indexOf(branchB);
    }
    // Widgets with no common ancestor, such as ones in different windows, never lie over each
    // other.
    return false;
}

// Whether a widget belongs to a modal layer (an alert, a popup) that came over the popover.
bool inLayerOver(const QWidget *w, const QWidget *popover)
{
    // Any ancestor of w counts if it is a visible modal layer that does not hold the popover and
    // is stacked above it.
    for (; w; w = w->parentWidget()) {
        if (w != popover && ModalFocus::isModal(w) && w->isVisible() && !w->isAncestorOf(popover) &&
            liesOver(w, popover))
            return true;
    }
    return false;
}
} // namespace

Popover::Popover(QWidget *content, const QSize &contentSize, QWidget *host)
    : QWidget(host), m_content(content), m_contentSize(contentSize)
{
    setObjectName(QStringLiteral("popoverLayer"));
    // Without a host, the layer is only as large as the content.
    setGeometry(host ? host->rect() : QRect(QPoint(), contentSize));
    m_panel = new QWidget(this);
    m_panel->setObjectName(QStringLiteral("popover"));
    m_panel->setAttribute(Qt::WA_StyledBackground);
    m_panel->setStyleSheet(QStringLiteral("QWidget#popover { background: white; border-radius: 8px; }"));
    auto *layout = new QVBoxLayout(m_panel);
    layout->setContentsMargins(4, kPadding, 4, kPadding);
    if (content) {
        content->setParent(m_panel);
        layout->addWidget(content);
    }
    // The panel is the content size plus 4 on each side and kPadding above and below: 200x100
    // gives 208x112.
    m_panel->resize(contentSize.width() + 8, contentSize.height() + 2 * kPadding);
    hide();
    // The layer starts hidden, and ModalFocus takes the keyboard only once it is shown.
    ModalFocus::setModal(this, true);
}

QRect Popover::placeContent(const QRect &area, const QRect &anchor, const QSize &size, Side preferred, Side *chosen)
{
    // Each room is the space between the anchor and the area's edge, less the arrow and the
    // margin. Example: for an area with top 0 and height 800 and an anchor whose bottom is 500,
    // roomBelow = 799 - 500 - 12 - 8 = 279.
    const int roomBelow = area.bottom() - anchor.bottom() - kArrow - kMargin;
    const int roomAbove = anchor.top() - area.top() - kArrow - kMargin;
    const int roomRight = area.right() - anchor.right() - kArrow - kMargin;
    const int roomLeft = anchor.left() - area.left() - kArrow - kMargin;
    auto fits = [&](Side s) {
        switch (s) {
        case Side::Below:
            return roomBelow >= size.height();
        case Side::Above:
            return roomAbove >= size.height();
        case Side::Right:
            return roomRight >= size.width();
        case Side::Left:
            return roomLeft >= size.width();
        }
        return false;
    };
    Side side = preferred;
    // The preferred side wins if the panel fits there. Otherwise the first side that fits is
    // taken, in the order below, above, right, left. If none fits, the side with more room of
    // below and above is used, with below winning a tie.
    if (!fits(side)) {
        const Side order[] = {Side::Below, Side::Above, Side::Right, Side::Left};
        bool found = false;
        for (Side s : order) {
            if (fits(s)) {
                side = s;
                found = true;
                break;
            }
        }
        if (!found)
            side = roomBelow >= roomAbove ? Side::Below : Side::Above;
    }
    if (chosen)
        *chosen = side;
    int x = 0;
    int y = 0;
    switch (side) {
    case Side::Below:
        // Below and above centre the panel on the anchor horizontally, and right and left centre
        // it vertically. The +1 starts the panel just past the anchor, since QRect's right and
        // bottom are inclusive.
        x = anchor.center().x() - size.width() / 2;
        y = anchor.bottom() + 1 + kArrow;
        break;
    case Side::Above:
        x = anchor.center().x() - size.width() / 2;
        y = anchor.top() - kArrow - size.height();
        break;
    case Side::Right:
        x = anchor.right() + 1 + kArrow;
        y = anchor.center().y() - size.height() / 2;
        break;
    case Side::Left:
        x = anchor.left() - kArrow - size.width();
        y = anchor.center().y() - size.height() / 2;
        break;
    }
    // The panel is then pushed inside the area less kMargin. qMax keeps the bound valid when the
    // panel is larger than the area, pinning it to the left or top margin. Example: with area
    // width 400 and panel width 300, the upper bound is 92 and an x of -50 becomes 8.
    x = qBound(area.left() + kMargin, x, qMax(area.left() + kMargin, area.right() + 1 - size.width() - kMargin));
    y = qBound(area.top() + kMargin, y, qMax(area.top() + kMargin, area.bottom() + 1 - size.height() - kMargin));
    return QRect(QPoint(x, y), size);
}

void Popover::presentFromRect(const QRect &anchor, Side preferred)
{
    // The layer takes its parent's current size each time it is presented.
    if (parentWidget())
        setGeometry(parentWidget()->rect());
    m_anchor = anchor;
    m_preferred = preferred;
    // m_side records the side actually used, which paintEvent reads to draw the arrow.
    const QRect frame = placeContent(rect(), anchor, m_panel->size(), preferred, &m_side);
    m_panel->setGeometry(frame);
    raise();
    // Brought by a tap, it lies under the finger: the rest of a quick double tap must not close it again.
    if (isHidden())
        SecondTapGuard::guardRestOfTap();
    show();
    update();
}

void Popover::setContentSize(const QSize &size)
{
    m_contentSize = size;
    m_panel->resize(size.width() + 8, size.height() + 2 * kPadding);
    // A visible popover is placed again around the same anchor at its new size.
    if (isVisible())
        presentFromRect(m_anchor, m_preferred);
}

QRect Popover::contentFrame() const
{
    return m_panel->geometry();
}

void Popover::dismiss()
{
    // m_done makes dismissal happen once; later calls do nothing.
    if (m_done)
        return;
    m_done = true;
    hide();
    // Closed by a tap (on an option, or beside it), the rest of a quick double tap must not reach what lay beneath.
    SecondTapGuard::guardRestOfTap();
    Q_EMIT dismissed();
    // Deletion waits for a later turn of the event loop, so handlers of dismissed can still use
    // the popover.
    deleteLater();
}

bool Popover::takePressBeside(QWidget *window, const QPoint &at)
{
    // Only a presented popover that is the window's top modal layer takes the press.
    auto *popover = qobject_cast<Popover *>(ModalFocus::topLayer(window));
    if (!popover || !popover->isPresented())
        return false;
    const QWidget *under = window->childAt(at);
    // A press on the panel, or on a modal layer stacked over the popover, is left to that widget.
    // Any other press is taken (true) even when background dismissal is off, so nothing beneath
    // receives it.
    if (under && (under == popover->m_panel || popover->m_panel->isAncestorOf(under) || inLayerOver(under, popover)))
        return false;
    if (popover->m_backgroundDismiss)
        popover->dismiss();
    return true;
}

void Popover::mousePressEvent(QMouseEvent *event)
{
    // The press is always accepted, so it goes no further than the layer whether or not it closes
    // the popover.
    event->accept();
    if (m_backgroundDismiss && !m_panel->geometry().contains(event->position().toPoint()))
        dismiss();
}

bool Popover::focusNextPrevChild(bool next)
{
    return ModalFocus::focusNextPrevChild(this, next) || QWidget::focusNextPrevChild(next);
}

void Popover::paintEvent(QPaintEvent *)
{
    // Only the arrow; the layer itself stays transparent.
    const QRect panel = m_panel->geometry();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath arrow;
    switch (m_side) {
    case Side::Below: {
        // The tip points at the anchor's centre but stays at least 16 px from the panel's ends.
        // Example: a panel spanning 100 to 300 with an anchor centre at 90 puts the tip at 116.
        const int ax = qBound(panel.left() + 16, m_anchor.center().x(), panel.right() - 16);
        arrow.moveTo(ax, panel.top() - kArrow);
        arrow.lineTo(ax - kArrow, panel.top() + 1);
        arrow.lineTo(ax + kArrow, panel.top() + 1);
        break;
    }
    case Side::Above: {
        const int ax = qBound(panel.left() + 16, m_anchor.center().x(), panel.right() - 16);
        arrow.moveTo(ax, panel.bottom() + kArrow);
        arrow.lineTo(ax - kArrow, panel.bottom());
        arrow.lineTo(ax + kArrow, panel.bottom());
        break;
    }
    case Side::Right: {
        const int ay = qBound(panel.top() + 16, m_anchor.center().y(), panel.bottom() - 16);
        arrow.moveTo(panel.left() - kArrow, ay);
        arrow.lineTo(panel.left() + 1, ay - kArrow);
        arrow.lineTo(panel.left() + 1, ay + kArrow);
        break;
    }
    case Side::Left: {
        const int ay = qBound(panel.top() + 16, m_anchor.center().y(), panel.bottom() - 16);
        arrow.moveTo(panel.right() + kArrow, ay);
        arrow.lineTo(panel.right(), ay - kArrow);
        arrow.lineTo(panel.right(), ay + kArrow);
        break;
    }
    }
    // The three points form a triangle whose base lies along the panel's edge facing the anchor,
    // filled white like the panel.
    arrow.closeSubpath();
    p.fillPath(arrow, Qt::white);
}
