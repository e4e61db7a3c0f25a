#include "platform/frame/PagingScrollView.h"

#include "platform/ui/SwipeRecognizer.h"
#include "platform/ui/Transition.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMouseEvent>
#include <QStyleHints>
#include <QScrollBar>
#include <QTouchEvent>
#include <QVariantAnimation>
#include <QWheelEvent>

// Follows mouse drags (touches arrive as such) that start inside the view. Presses land on the content's
// widgets, which may take them: the whole application is watched and only what starts inside is kept.
class PagingScrollView::VerticalDrag : public QObject
{
public:
    explicit VerticalDrag(PagingScrollView *view) : QObject(view), m_view(view) { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            pressed(watched, static_cast<QMouseEvent *>(event));
            return false;
        case QEvent::MouseMove:
            return m_state != State::Idle && moved(static_cast<QMouseEvent *>(event));
        case QEvent::MouseButtonRelease:
            return m_state != State::Idle && released(static_cast<QMouseEvent *>(event));
        default:
            return false;
        }
    }

private:
    enum class State { Idle, Pending, Dragging };

    // The press is this view's when it lands inside it and no view inside it scrolls up and down itself.
    bool isOurs(QObject *watched) const
    {
        auto *w = qobject_cast<QWidget *>(watched);
        QWidget *viewport = m_view->viewport();
        if (!w || !m_view->isVisible() || !(w == viewport || viewport->isAncestorOf(w)))
            return false;
        for (QWidget *p = w; p && p != m_view; p = p->parentWidget()) {
            auto *inner = qobject_cast<PagingScrollView *>(p);
            if (inner && inner != m_view && inner->scrollsVertically())
                return false;
        }
        return true;
    }

    void pressed(QObject *watched, QMouseEvent *event)
    {
        // A press nobody takes is passed on to the parents: the same press, seen again.
        if (m_state != State::Idle && event->timestamp() == m_pressTime)
            return;
        m_state = State::Idle;
        m_pressTime = event->timestamp();
        if (event->button() != Qt::LeftButton || !m_view->scrollsVertically() || !isOurs(watched))
            return;
        m_state = State::Pending;
        m_target = qobject_cast<QWidget *>(watched);
        m_start = event->globalPosition();
        m_startValue = m_view->verticalScrollBar()->value();
        m_startPage = m_view->currentPage();
    }

    bool moved(QMouseEvent *event)
    {
        if (!(event->buttons() & Qt::LeftButton)) {
            m_state = State::Idle;
            return false;
        }
        const QPointF d = event->globalPosition() - m_start;
        if (m_state == State::Pending) {
            const int threshold = QGuiApplication::styleHints()->startDragDistance();
            if (qAbs(d.y()) < threshold || qAbs(d.y()) <= qAbs(d.x())) {
                // Sideways first: the drag belongs to what lies beneath (a sideways page, a swipe).
                if (qAbs(d.x()) >= threshold)
                    m_state = State::Idle;
                return false;
            }
            m_state = State::Dragging;
            cancelPress();
        }
        QScrollBar *bar = m_view->verticalScrollBar();
        int value = m_startValue - qRound(d.y());
        if (m_view->isPagingEnabled()) {
            // The content follows the finger, at most one page either way.
            const int page = m_view->pageExtent();
            value = qBound(m_startValue - page, value, m_startValue + page);
        }
        bar->setValue(qBound(0, value, bar->maximum()));
        return true;
    }

    bool released(QMouseEvent *event)
    {
        const State state = std::exchange(m_state, State::Idle);
        if (state != State::Dragging)
            return false;
        if (m_view->isPagingEnabled()) {
            const double dy = event->globalPosition().y() - m_start.y();
            const int page = qBound(0, m_startPage + (dy < 0 ? 1 : -1), m_view->pageCount() - 1);
            m_view->settleOnPage(page, m_startPage);
        }
        return true;
    }

    // What the press started on does not happen: a button pressed under the finger comes up without a click,
    // and a sideways page turn or swipe underway is forgotten.
    void cancelPress()
    {
        for (QWidget *w = m_target; w && w != m_view; w = w->parentWidget()) {
            if (auto *button = qobject_cast<QAbstractButton *>(w))
                button->setDown(false);
            if (auto *inner = qobject_cast<PagingScrollView *>(w))
                inner->m_dragging = false;
        }
    }

    PagingScrollView *m_view;
    State m_state = State::Idle;
    QPointer<QWidget> m_target;
    QPointF m_start;
    int m_startValue = 0;
    int m_startPage = 0;
    quint64 m_pressTime = 0;
};

PagingScrollView::PagingScrollView(QWidget *parent) : QScrollArea(parent), m_verticalDrag(new VerticalDrag(this))
{
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(false);
    auto *content = new QWidget;
    content->setAttribute(Qt::WA_TranslucentBackground);
    setWidget(content);
}

bool PagingScrollView::scrollsVertically() const
{
    if (!m_scrollEnabled || (m_paging && m_axis == Axis::Horizontal))
        return false;
    return verticalScrollBar()->maximum() > 0;
}

void PagingScrollView::settleOnPage(int page, int fromPage)
{
    const QPoint target(horizontalScrollBar()->value(), page * pageExtent());
    QPointer<PagingScrollView> self(this);
    auto arrived = [self, page, fromPage] {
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
    setShowsIndicators(m_indicators);
}

void PagingScrollView::setShowsIndicators(bool shows)
{
    m_indicators = shows;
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
    if (page <= 0 || extent <= 0)
        return 1;
    return qMax(1, (extent + page - 1) / page);
}

int PagingScrollView::currentPage() const
{
    const int page = pageExtent();
    if (page <= 0)
        return 0;
    const QScrollBar *bar = m_axis == Axis::Horizontal ? horizontalScrollBar() : verticalScrollBar();
    return qBound(0, (bar->value() + page / 2) / page, pageCount() - 1);
}

void PagingScrollView::setCurrentPage(int page)
{
    QScrollBar *bar = m_axis == Axis::Horizontal ? horizontalScrollBar() : verticalScrollBar();
    const int before = currentPage();
    bar->setValue(qBound(0, qBound(0, page, pageCount() - 1) * pageExtent(), bar->maximum()));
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
    if (m_offsetAnimation)
        m_offsetAnimation->stop();
    const int ms = animated ? Transition::scaledMs(0.3) : 0;
    if (ms <= 0) {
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
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

bool PagingScrollView::viewportEvent(QEvent *event)
{
    if (!pagesSideways())
        return QScrollArea::viewportEvent(event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
            m_dragging = true;
            m_dragStart = static_cast<QMouseEvent *>(event)->globalPosition();
        }
        event->accept();
        return true;
    case QEvent::MouseMove:
        event->accept();
        return true;
    case QEvent::MouseButtonRelease: {
        if (m_dragging) {
            m_dragging = false;
            const int direction =
                SwipeRecognizer::directionOf(m_dragStart, static_cast<QMouseEvent *>(event)->globalPosition());
            if (direction == SwipeRecognizer::Left)
                setCurrentPage(currentPage() + 1);
            else if (direction == SwipeRecognizer::Right)
                setCurrentPage(currentPage() - 1);
        }
        event->accept();
        return true;
    }
    default:
        return QScrollArea::viewportEvent(event);
    }
}
