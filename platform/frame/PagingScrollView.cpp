/*
 * Turns a QScrollArea into a view that scrolls or pages along one axis. Page counts and the
 * current page are worked out from the scroll-bar value on the paging axis, and every move is made
 * by setting scroll-bar values. Up-or-down drags come from the application's drag handler through
 * verticalDragMoved and verticalDragEnded. Sideways paging views either take viewport presses
 * themselves or get sidewaysDragBegan and sidewaysDragEnded from the handler, and both paths end
 * in turnForDrag. A drag counts only while m_dragging is set and m_press is marked. Animated moves
 * go through one setContentOffset, which stops any earlier animation first.
 */
#include "platform/frame/PagingScrollView.h"

#include "platform/ui/DragScroller.h"
#include "platform/ui/SwipeRecognizer.h"
#include "platform/ui/Transition.h"

#include <QMouseEvent>
#include <QScrollBar>
#include <QVariantAnimation>
#include <QWheelEvent>

PagingScrollView::PagingScrollView(QWidget *parent) : QScrollArea(parent)
{
    // Up-and-down drags come through the application's one drag handler (followsVerticalDrag and the rest).
    DragScroller::install();
    setFrameShape(QFrame::NoFrame);
    // Keeps the content at the size setContentSize gives it instead of stretching it to the
    // viewport, because page counts are worked out from that size.
    setWidgetResizable(false);
    auto *content = new QWidget;
    content->setAttribute(Qt::WA_TranslucentBackground);
    setWidget(content);
}

bool PagingScrollView::scrollsVertically() const
{
    // Sideways paging views never scroll up or down, so the drag handler does not follow an
    // up-or-down drag on them.
    if (!m_scrollEnabled || (m_paging && m_axis == Axis::Horizontal))
        return false;
    // A maximum of 0 means the content is no taller than the viewport.
    return verticalScrollBar()->maximum() > 0;
}

bool PagingScrollView::followsVerticalDrag() const
{
    return scrollsVertically();
}

void PagingScrollView::verticalDragMoved(qreal dy, bool first)
{
    QScrollBar *bar = verticalScrollBar();
    // Each later move measures dy from the value recorded here, so dy is the whole travel since
    // the drag began.
    if (first) {
        m_dragStartValue = bar->value();
        m_dragStartPage = currentPage();
    }
    // A finger moving down (positive dy) lowers the value, so the content moves with the finger.
    int value = m_dragStartValue - qRound(dy);
    if (m_paging) {
        // The content follows the finger, at most one page either way.
        const int page = pageExtent();
        // Example: a start value of 600 and a page of 600 keep the value within 0..1200, before it
        // is bounded to the bar's range.
        value = qBound(m_dragStartValue - page, value, m_dragStartValue + page);
    }
    bar->setValue(qBound(0, value, bar->maximum()));
}

void PagingScrollView::verticalDragEnded(qreal dy)
{
    if (!m_paging)
        return;
    // A negative dy (finger moved up) goes to the next page, and any other dy goes back one.
    // Example: start page 2 of 4 with dy -40 gives page 3; on the last page the bound keeps the
    // same page.
    const int page = qBound(0, m_dragStartPage + (dy < 0 ? 1 : -1), pageCount() - 1);
    // Passing the start page lets a drag that ends where it began emit nothing.
    settleOnPage(page, m_dragStartPage);
}

void PagingScrollView::sidewaysDragBegan()
{
    // The drag handler moves the press under way, wherever on the pages it began.
    m_press.mark();
    m_dragging = true;
}

bool PagingScrollView::isDragging() const
{
    return m_dragging && m_press.isMarked();
}

void PagingScrollView::sidewaysDragEnded(QPointF travelled)
{
    m_dragging = false;
    turnForDrag(travelled);
}

void PagingScrollView::turnForDrag(QPointF travelled)
{
    // The direction is taken from the origin to the whole travel; a leftward swipe shows the next
    // page, and a travel with no direction turns nothing.
    const int direction = SwipeRecognizer::directionOf(QPointF(), travelled);
    if (direction == SwipeRecognizer::Left)
        setCurrentPage(currentPage() + 1);
    else if (direction == SwipeRecognizer::Right)
        setCurrentPage(currentPage() - 1);
}

void PagingScrollView::dragTakenElsewhere()
{
    // The press mark stays, but isDragging() is false from here, so this view does not turn for
    // it.
    m_dragging = false;
}

void PagingScrollView::settleOnPage(int page, int fromPage)
{
    // Keeps the sideways offset and moves y to the page's start: page 2 with a page height of 600
    // scrolls to y 1200.
    const QPoint target(horizontalScrollBar()->value(), page * pageExtent());
    // The callback runs after the animation, so it first checks that the view still exists.
    QPointer<PagingScrollView> self(this);
    auto arrived = [self, page, fromPage] {
        // Returning to the start page is no turn, so neither signal is emitted.
        if (!self || page == fromPage)
            return;
        Q_EMIT self->pageChanged(page);
        Q_EMIT self->didEndDecelerating();
    };
    setContentOffset(target, true, arrived);
}

void PagingScrollView::setScrollEnabled(bool enabled)
{
    m_scrollEnabled = enabled;
    // The indicator policy depends on both flags, so it is applied again.
    setShowsIndicators(m_indicators);
}

void PagingScrollView::setShowsIndicators(bool shows)
{
    m_indicators = shows;
    // Scroll bars stay hidden while scrolling is off, even when indicators are wanted.
    const auto policy = shows && m_scrollEnabled ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
    setVerticalScrollBarPolicy(policy);
    setHorizontalScrollBarPolicy(policy);
}

QSize PagingScrollView::contentSize() const
{
    return widget() ? widget()->size() : QSize();
}

void PagingScrollView::setContentSize(const QSize &size)
{
    if (widget())
        widget()->resize(size);
}

int PagingScrollView::pageExtent() const
{
    if (m_axis == Axis::Horizontal)
        return viewport()->width();
    return m_pageHeight > 0 ? m_pageHeight : viewport()->height();
}

int PagingScrollView::pageCount() const
{
    const int page = pageExtent();
    const QSize content = contentSize();
    const int extent = m_axis == Axis::Horizontal ? content.width() : content.height();
    // Empty content or a viewport with no size counts as one page.
    if (page <= 0 || extent <= 0)
        return 1;
    // This is a rounded-up division: content 1300 high with pages of 600 gives (1300 + 599) / 600
    // = 3.
    return qMax(1, (extent + page - 1) / page);
}

int PagingScrollView::currentPage() const
{
    const int page = pageExtent();
    if (page <= 0)
        return 0;
    const QScrollBar *bar = m_axis == Axis::Horizontal ? horizontalScrollBar() : verticalScrollBar();
    // The value is rounded to the nearest page start: with pages of 600, a value of 299 is page 0
    // and 300 is page 1.
    return qBound(0, (bar->value() + page / 2) / page, pageCount() - 1);
}

void PagingScrollView::setCurrentPage(int page)
{
    QScrollBar *bar = m_axis == Axis::Horizontal ? horizontalScrollBar() : verticalScrollBar();
    const int before = currentPage();
    // The offset is also bounded by the bar's maximum. Example: content 1300 high in a view 600
    // high has a maximum of 700, so asking for page 2 scrolls to 700, and currentPage() then reads
    // 1.
    bar->setValue(qBound(0, qBound(0, page, pageCount() - 1) * pageExtent(), bar->maximum()));
    // The signal is emitted only when the rounded page differs from the page before the move.
    if (currentPage() != before)
        Q_EMIT pageChanged(currentPage());
}

bool PagingScrollView::canPage(int direction) const
{
    if (!pagesSideways())
        return false;
    if (direction == SwipeRecognizer::Right)
        return currentPage() > 0;
    if (direction == SwipeRecognizer::Left)
        return currentPage() < pageCount() - 1;
    return false;
}

void PagingScrollView::wheelEvent(QWheelEvent *event)
{
    // Ignoring the event passes the wheel on to the parent widget.
    if (!m_scrollEnabled) {
        event->ignore();
        return;
    }
    if (!m_paging) {
        QScrollArea::wheelEvent(event);
        return;
    }
    if (m_axis == Axis::Horizontal) {
        // Sideways pages turn on the sideways wheel; an up or down turn belongs to the view holding this one.
        const int delta = event->angleDelta().x();
        if (delta == 0) {
            event->ignore();
            return;
        }
        // A negative delta shows the next page and a positive one the previous; each event moves
        // one page, whatever its size.
        setCurrentPage(currentPage() + (delta < 0 ? 1 : -1));
        event->accept();
        return;
    }
    // Paging: one whole page height per wheel step.
    const int delta = event->angleDelta().y();
    if (delta != 0) {
        QScrollBar *bar = verticalScrollBar();
        const int page = pageExtent();
        const int before = bar->value();
        // Each wheel event moves exactly one page height, whatever the size of its delta.
        bar->setValue(qBound(0, before + (delta < 0 ? page : -page), bar->maximum()));
        // Only a move comes to rest: a step against either end changes nothing.
        if (bar->value() != before)
            Q_EMIT didEndDecelerating();
    }
    event->accept();
}

QPoint PagingScrollView::contentOffset() const
{
    return QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
}

void PagingScrollView::setContentOffset(const QPoint &offset, bool animated)
{
    setContentOffset(offset, animated, {});
}

void PagingScrollView::setContentOffset(const QPoint &offset, bool animated, const std::function<void()> &done)
{
    // A stopped animation is deleted (DeleteWhenStopped) and does not emit finished, so an
    // interrupted settle calls no done callback and reports no turn.
    if (m_offsetAnimation)
        m_offsetAnimation->stop();
    // With no duration the view jumps at once and calls done before returning.
    const int ms = animated ? Transition::scaledMs(0.3) : 0;
    if (ms <= 0) {
        // QScrollBar::setValue bounds the value to the bar's range, which keeps the offset inside
        // the content.
        horizontalScrollBar()->setValue(offset.x());
        verticalScrollBar()->setValue(offset.y());
        if (done)
            done();
        return;
    }
    auto *animation = new QVariantAnimation(this);
    animation->setStartValue(contentOffset());
    animation->setEndValue(offset);
    animation->setDuration(ms);
    animation->setEasingCurve(QEasingCurve::OutCubic);
    connect(animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        horizontalScrollBar()->setValue(value.toPoint().x());
        verticalScrollBar()->setValue(value.toPoint().y());
    });
    if (done)
        connect(animation, &QVariantAnimation::finished, this, done);
    m_offsetAnimation = animation;
    // Once the animation stops it is freed, and m_offsetAnimation then reads null.
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

bool PagingScrollView::viewportEvent(QEvent *event)
{
    // Views that do not page sideways handle their viewport events as a plain scroll area does.
    if (!pagesSideways())
        return QScrollArea::viewportEvent(event);
    switch (event->type()) {
    // A press soon after a tap at the same place comes as a double click alone.
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (PressMark::isPress(event)) {
            m_press.mark();
            m_dragging = true;
            // The start is kept in global coordinates, so the travel measured at release does not
            // depend on how far the content has scrolled.
            m_dragStart = static_cast<QMouseEvent *>(event)->globalPosition();
        }
        event->accept();
        // Presses are consumed so that the scroll area's own handling never moves the pages.
        return true;
    case QEvent::MouseMove:
        event->accept();
        // Moves are consumed without moving anything; the turn is decided only at release, from
        // the whole travel.
        return true;
    case QEvent::MouseButtonRelease: {
        // A drag the application's drag handler did not take (one that began up or down) still turns by its end: the
        // release of the press that began it, not one that a control inside the page passes on (a press that slipped
        // off it), whatever became of this view's last press (its release may never have come).
        if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
            // m_dragging is also checked, so a drag that another handler took does not turn a page
            // here.
            if (m_press.take() && m_dragging)
                turnForDrag(static_cast<QMouseEvent *>(event)->globalPosition() - m_dragStart);
            m_dragging = false;
        }
        event->accept();
        return true;
    }
    default:
        return QScrollArea::viewportEvent(event);
    }
}
