#include "platform/ui/SwipeRecognizer.h"

#include "platform/ui/DragScroller.h"
#include "platform/ui/WatchedWidget.h"

#include <QAbstractSlider>
#include <QApplication>
#include <QMouseEvent>
#include <QTouchEvent>
#include <QWidget>

#include <algorithm>

namespace
{
// Every recognizer alive, so that the drag handler can tell whether a press may become a swipe. Never destroyed: a
// recognizer may go with a widget that outlives the program's static data.
QList<SwipeRecognizer *> &recognizers()
{
    static auto *const all = new QList<SwipeRecognizer *>;
    return *all;
}
} // namespace

SwipeRecognizer::SwipeRecognizer(QWidget *target, Directions directions)
    : QObject(target), m_target(target), m_directions(directions)
{
    recognizers().append(this);
    // Presses land on the target's children, which may accept them: watch the whole application and keep
    // only what happens inside the target. The drag handler, which keeps a swiped release from the widgets, is
    // installed first so that it sees each event after this.
    DragScroller::install();
    qApp->installEventFilter(this);
}

SwipeRecognizer::~SwipeRecognizer()
{
    recognizers().removeOne(this);
}

bool SwipeRecognizer::mayTake(const QWidget *pressed)
{
    const auto &all = recognizers();
    return pressed && std::any_of(all.begin(), all.end(),
                                  [pressed](const SwipeRecognizer *r) { return r->m_enabled && r->startsOn(pressed); });
}

int SwipeRecognizer::directionOf(const QPointF &start, const QPointF &end, int minimumDistance)
{
    const QPointF d = end - start;
    if (qAbs(d.x()) < minimumDistance || qAbs(d.x()) < 2 * qAbs(d.y()))
        return 0;
    return d.x() > 0 ? Right : Left;
}

void SwipeRecognizer::simulateSwipe(Direction direction)
{
    if (m_enabled && m_directions.testFlag(direction) && !(m_takenElsewhere && m_takenElsewhere(direction)))
        Q_EMIT swiped(direction);
}

bool SwipeRecognizer::isInside(const QWidget *w) const
{
    return w && m_target && (w == m_target || m_target->isAncestorOf(w)) && m_target->isVisible();
}

bool SwipeRecognizer::startsOn(const QWidget *w) const
{
    if (!isInside(w) || (m_excluded && m_excluded(w)))
        return false;
    // A scroll bar or a slider is dragged itself, whichever way the drag goes.
    for (const QWidget *p = w; p && p != m_target; p = p->parentWidget()) {
        if (qobject_cast<const QAbstractSlider *>(p))
            return false;
    }
    return true;
}

void SwipeRecognizer::finish(const QPointF &globalEnd)
{
    m_tracking = false;
    const int direction = directionOf(m_start, globalEnd, m_minimumDistance);
    if (!direction || !m_enabled || !m_directions.testFlag(Direction(direction)))
        return;
    if (m_takenElsewhere && m_takenElsewhere(direction))
        return;
    // The swipe alone acts: the press it began with comes to nothing and its release goes to no widget. A drag that
    // scrolled a view is no swipe.
    if (!DragScroller::takePress())
        return;
    // The release is still being delivered: it is passing the application's watchers, and although the drag handler
    // keeps it from the widget that took the press, Qt holds that widget until the delivery ends. The swipe's handler
    // may delete it (a cabin change lays out other seats): report once the delivery is over. Dropped with this
    // recognizer.
    QMetaObject::invokeMethod(
        this, [this, direction] { report(direction); }, Qt::QueuedConnection);
}

void SwipeRecognizer::report(int direction)
{
    // What the release itself did may have put the swipe's place away or turned the recognizer off.
    if (m_enabled && m_target && m_target->isVisible())
        Q_EMIT swiped(direction);
}

bool SwipeRecognizer::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    // A press soon after a tap at the same place reaches its widget as a double click alone.
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        QWidget *w = WatchedWidget::of(watched);
        if (startsOn(w) && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
            m_tracking = true;
            m_start = static_cast<QMouseEvent *>(event)->globalPosition();
        }
        break;
    }
    case QEvent::MouseButtonRelease:
        // A release is delivered once, to the widget that took the press; the one the drag handler sends to end a
        // taken press is no end of a drag.
        if (m_tracking && !DragScroller::isEndingPress() && isInside(WatchedWidget::of(watched)))
            finish(static_cast<QMouseEvent *>(event)->globalPosition());
        break;
    case QEvent::TouchBegin: {
        auto *touch = static_cast<QTouchEvent *>(event);
        QWidget *w = WatchedWidget::of(watched);
        if (startsOn(w) && touch->points().size() == 1) {
            m_tracking = true;
            m_start = touch->points().first().globalPosition();
        }
        break;
    }
    case QEvent::TouchEnd: {
        auto *touch = static_cast<QTouchEvent *>(event);
        if (m_tracking && isInside(WatchedWidget::of(watched)) && !touch->points().isEmpty())
            finish(touch->points().first().globalPosition());
        break;
    }
    case QEvent::TouchCancel:
        m_tracking = false;
        break;
    default:
        break;
    }
    return false;
}
