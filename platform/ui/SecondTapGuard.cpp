#include "platform/ui/SecondTapGuard.h"

#include "platform/ui/Popover.h"
#include "platform/ui/WatchedWidget.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QStyleHints>
#include <QWidget>
#include <QWindow>

namespace
{
QPointer<SecondTapGuard> &guardRef()
{
    static QPointer<SecondTapGuard> guard;
    return guard;
}

// The widget whose window the window system's window is.
QWidget *widgetOfWindow(QObject *window)
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget *w : windows) {
        if (w->windowHandle() == window)
            return w;
    }
    return nullptr;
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
    SecondTapGuard *guard = instance();
    if (!guard || !guard->m_hasOwn || !guard->m_byPointer)
        return;
    guard->m_armed = true;
    guard->m_armedFor = guard->m_own;
}

void SecondTapGuard::forget()
{
    // Installed from here on, so that it sees the first press of the next tap.
    if (SecondTapGuard *guard = instance()) {
        guard->m_armed = false;
        guard->m_keeping = false;
        guard->m_hasOwn = false;
        guard->m_hasLastPress = false;
    }
}

int SecondTapGuard::wobble()
{
    // A finger's second tap often lands two or three millimetres off its first.
    const QStyleHints *hints = QGuiApplication::styleHints();
    return qMax(20, qMax(hints->mouseDoubleClickDistance(), hints->touchDoubleTapDistance()));
}

bool SecondTapGuard::isRestOf(const Press &first, const Press &press)
{
    const QPointF off = press.at - first.at;
    const int near = wobble();
    return press.time >= first.time &&
           press.time - first.time <= quint64(QGuiApplication::styleHints()->mouseDoubleClickInterval()) &&
           qAbs(off.x()) <= near && qAbs(off.y()) <= near;
}

bool SecondTapGuard::pressed(QObject *window, QMouseEvent *event)
{
    const Press press{event->globalPosition(), event->timestamp()};
    // The double click that follows a press at the same time and place is that press again.
    if (event->type() == QEvent::MouseButtonDblClick && m_hasLastPress && m_lastPress.time == press.time &&
        m_lastPress.at == press.at)
        return m_lastPressKept;
    m_byPointer = true;
    m_hasLastPress = true;
    m_lastPress = press;
    m_keeping = false;
    if (m_armed && isRestOf(m_armedFor, press)) {
        // Kept as the tap's own: the time of its rest is counted from its first press still.
        m_keeping = true;
    } else {
        m_armed = false;
        m_hasOwn = true;
        m_own = press;
        QWidget *top = widgetOfWindow(window);
        m_keeping = top && Popover::takePressBeside(top, event->position().toPoint());
    }
    m_lastPressKept = m_keeping;
    return m_keeping;
}

bool SecondTapGuard::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    // A key pressed since the last tap: what it does (an alert answered by Return) is no tap's.
    if (type == QEvent::KeyPress) {
        m_byPointer = false;
        return false;
    }
    // Only the mouse's events are looked at (a finger's come as the mouse's), as the window gets them, before it
    // hands them to a widget: a press kept there gives no widget the keyboard either, which the application does
    // before any watcher of a widget's events sees the press. Nothing of their object is looked at but that it is a
    // window.
    if ((type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick && type != QEvent::MouseMove &&
         type != QEvent::MouseButtonRelease) ||
        !WatchedWidget::isWindow(watched))
        return false;
    auto *mouse = static_cast<QMouseEvent *>(event);
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        return pressed(watched, mouse);
    case QEvent::MouseMove:
        return m_keeping;
    case QEvent::MouseButtonRelease:
        m_byPointer = true;
        if (!m_keeping)
            return false;
        m_keeping = false;
        return true;
    default:
        return false;
    }
}
