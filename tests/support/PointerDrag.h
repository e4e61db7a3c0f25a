#pragma once

#include <QPoint>
#include <QPointingDevice>
#include <QTest>
#include <QWidget>
#include <QWindow>

// A drag as the window system delivers it: the press goes to the widget under the pointer, and the moves and the
// release to whatever took it; by mouse, or by one finger (which the platform turns into mouse events where no
// widget takes touches). Points are points of the widget the drag begins on, fixed on the screen.
namespace PointerDrag
{

inline QPointingDevice *finger()
{
    static QPointingDevice *const device = QTest::createTouchDevice();
    return device;
}

// A drag taken step by step, so that a test can look at what it does on the way.
class Held
{
public:
    Held(QWidget *on, QPoint from, bool byFinger = false)
        : m_window(on->window()), m_origin(on->mapTo(m_window, QPoint())), m_at(m_origin + from), m_byFinger(byFinger)
    {
        if (m_byFinger)
            QTest::touchEvent(m_window, finger()).press(0, m_at, m_window);
        else
            QTest::mousePress(m_window->windowHandle(), Qt::LeftButton, {}, m_at);
    }

    void moveTo(QPoint to, int steps = 6)
    {
        const QPoint a = m_at;
        const QPoint b = m_origin + to;
        for (int i = 1; i <= steps; ++i) {
            m_at = a + (b - a) * i / steps;
            if (m_byFinger)
                QTest::touchEvent(m_window, finger()).move(0, m_at, m_window);
            else
                QTest::mouseMove(m_window->windowHandle(), m_at);
        }
    }

    void release()
    {
        if (m_byFinger)
            QTest::touchEvent(m_window, finger()).release(0, m_at, m_window);
        else
            QTest::mouseRelease(m_window->windowHandle(), Qt::LeftButton, {}, m_at);
    }

private:
    QWidget *m_window;
    QPoint m_origin;
    QPoint m_at;
    bool m_byFinger;
};

inline void drag(QWidget *on, QPoint from, QPoint to, bool byFinger = false, int steps = 6)
{
    Held held(on, from, byFinger);
    held.moveTo(to, steps);
    held.release();
}

inline void tap(QWidget *on, QPoint at, bool byFinger = false)
{
    drag(on, at, at, byFinger, 0);
}

} // namespace PointerDrag
