#include "platform/ui/SecondTapGuard.h"

#include "platform/ui/WatchedWidget.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QStyleHints>

namespace
{
QPointer<SecondTapGuard> &guardRef()
{
    static QPointer<SecondTapGuard> guard;
    return guard;
}
} // namespace

SecondTapGuard::SecondTapGuard(QObject *parent) : QObject(parent) {}

SecondTapGuard *SecondTapGuard::instance()
{
    QPointer<SecondTapGuard> &guard = guardRef();
    if (!guard && qApp) {
        guard = new SecondTapGuard(qApp);
        qApp->installEventFilter(guard);
    }
    return guard;
}

void SecondTapGuard::install()
{
    instance();
}

void SecondTapGuard::guardRestOfTap()
{
    if (SecondTapGuard *guard = instance()) {
        guard->m_armed = true;
    }
}

void SecondTapGuard::forget()
{
    if (SecondTapGuard *guard = guardRef()) {
        guard->m_armed = false;
        guard->m_keeping = false;
        guard->m_hasLast = false;
    }
}

bool SecondTapGuard::isQuickAgain(const QPointF &at, quint64 time) const
{
    const QStyleHints *hints = QGuiApplication::styleHints();
    const int distance = qMax(hints->mouseDoubleClickDistance(), hints->touchDoubleTapDistance());
    return m_hasLast && time >= m_lastTime && time - m_lastTime <= quint64(hints->mouseDoubleClickInterval()) &&
           (at - m_lastAt).manhattanLength() <= distance;
}

bool SecondTapGuard::eventFilter(QObject *watched, QEvent *event)
{
    // Only the mouse's events are looked at (a finger's come as the mouse's), as the window gets them, before it
    // hands them to a widget: a press kept there gives no widget the keyboard either, which the application does
    // before any watcher of a widget's events sees the press. Nothing of their object is looked at but that it is a
    // window.
    const QEvent::Type type = event->type();
    if ((type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick && type != QEvent::MouseMove &&
         type != QEvent::MouseButtonRelease) ||
        !WatchedWidget::isWindow(watched))
        return false;
    const auto *mouse = static_cast<const QMouseEvent *>(event);
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        // Whether it follows the last press or release at its place within the double-click time, as the second press
        // of a double click does; the third of a triple tap comes as a plain press, and so may the second, when the
        // window system paired the press before it with an earlier one.
        const bool quick = isQuickAgain(mouse->globalPosition(), mouse->timestamp());
        m_lastAt = mouse->globalPosition();
        m_lastTime = mouse->timestamp();
        m_hasLast = true;
        // The window gets the second press of a double click twice, as a press and as a double click. A press whose
        // release never came ends its keeping at the next one that is not quick.
        if (m_keeping && quick)
            return true;
        m_keeping = false;
        if (m_armed && quick) {
            m_keeping = true;
            return true;
        }
        m_armed = false;
        return false;
    }
    case QEvent::MouseMove:
        return m_keeping;
    case QEvent::MouseButtonRelease:
        m_lastAt = mouse->globalPosition();
        m_lastTime = mouse->timestamp();
        m_hasLast = true;
        if (!m_keeping)
            return false;
        m_keeping = false;
        return true;
    default:
        return false;
    }
}
