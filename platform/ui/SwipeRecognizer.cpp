#include "platform/ui/SwipeRecognizer.h"

#include "platform/ui/DragScroller.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTouchEvent>
#include <QWidget>

SwipeRecognizer::SwipeRecognizer(QWidget *target, Directions directions)
    : QObject(target), m_target(target), m_directions(directions)
{
    // Presses land on the target's children, which may accept them: watch the whole application and keep
    // only what happens inside the target. The drag handler, which keeps a swiped release from the widgets, is
    // installed first so that it sees each event after this.
    DragScroller::install();
    qApp->installEventFilter(this);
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

bool SwipeRecognizer::isInside(QObject *watched) const
{
    auto *w = qobject_cast<QWidget *>(watched);
    return w && m_target && (w == m_target || m_target->isAncestorOf(w)) && m_target->isVisible();
}

bool SwipeRecognizer::isExcluded(QObject *watched) const
{
    return m_excluded && m_excluded(qobject_cast<QWidget *>(watched));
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
    // The release is still on its way to the widget that took the press, which the swipe's handler may delete (a
    // cabin change lays out other seats): report it once the delivery is over. Dropped with this recognizer.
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
    case QEvent::MouseButtonPress:
        if (isInside(watched) && !isExcluded(watched) &&
            static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
            m_tracking = true;
            m_start = static_cast<QMouseEvent *>(event)->globalPosition();
        }
        break;
    case QEvent::MouseButtonRelease:
        // A release is delivered once, to the widget that took the press.
        if (m_tracking && isInside(watched))
            finish(static_cast<QMouseEvent *>(event)->globalPosition());
        break;
    case QEvent::TouchBegin: {
        auto *touch = static_cast<QTouchEvent *>(event);
        if (isInside(watched) && !isExcluded(watched) && touch->points().size() == 1) {
            m_tracking = true;
            m_start = touch->points().first().globalPosition();
        }
        break;
    }
    case QEvent::TouchEnd: {
        auto *touch = static_cast<QTouchEvent *>(event);
        if (m_tracking && isInside(watched) && !touch->points().isEmpty())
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
