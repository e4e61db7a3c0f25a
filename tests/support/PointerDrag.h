#pragma once

#include <QCoreApplication>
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

// A drag taken step by step, so that a test can look at what it does on the way. One begun where a tap was a moment
// before (afterTap: the tap is made first, as quickTaps makes it) is the second press of a double tap: the window
// system makes that press a double click, which reaches the widget under the finger alone.
class Held
{
public:
    Held(QWidget *on, QPoint from, bool byFinger = false, bool afterTap = false)
        : m_window(on->window()), m_origin(on->mapTo(m_window, QPoint())), m_at(m_origin + from), m_byFinger(byFinger)
    {
        if (afterTap) {
            if (m_byFinger) {
                QTest::touchEvent(m_window, finger()).press(0, m_at, m_window);
                QTest::touchEvent(m_window, finger()).release(0, m_at, m_window);
            } else {
                QTest::mousePress(m_window->windowHandle(), Qt::LeftButton, {}, m_at);
                QTest::mouseRelease(m_window->windowHandle(), Qt::LeftButton, {}, m_at, 60);
                // Qt Test's clock moved on past the double-click time with the release (see quickTaps).
                QTest::lastMouseTimestamp -= QTest::mouseDoubleClickInterval;
            }
            QCoreApplication::processEvents();
        }
        if (m_byFinger)
            QTest::touchEvent(m_window, finger()).press(0, m_at, m_window);
        else
            QTest::mousePress(m_window->windowHandle(), Qt::LeftButton, {}, m_at, afterTap ? 150 : -1);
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

inline void drag(QWidget *on, QPoint from, QPoint to, bool byFinger = false, int steps = 6, bool afterTap = false)
{
    Held held(on, from, byFinger, afterTap);
    held.moveTo(to, steps);
    held.release();
}

inline void tap(QWidget *on, QPoint at, bool byFinger = false)
{
    drag(on, at, at, byFinger, 0);
}

// Taps in quick succession at one place, as a double or triple tap: a mouse's press comes 80 ms after the last
// release, which came 50 ms after its press, so that a third press still falls within the double-click time of the
// first (a finger's taps come as fast as the test runs), and the event loop runs in between, as it does while the
// finger is up.
// The window system then makes the second press a double click, which reaches the widget under the finger as a
// double click alone; a third press is a press again. Whatever the first tap laid out there takes the second.
// A finger's later taps may land a little off the first, by off (a second press more than a few pixels off is a plain
// press again, not a double click).
inline void quickTaps(QWidget *on, QPoint at, int count, bool byFinger = false, QPoint off = QPoint())
{
    QWidget *window = on->window();
    const QPoint first = on->mapTo(window, at);
    for (int i = 0; i < count; ++i) {
        const QPoint point = i == 0 ? first : first + off;
        if (byFinger) {
            QTest::touchEvent(window, finger()).press(0, point, window);
            QTest::touchEvent(window, finger()).release(0, point, window);
        } else {
            QTest::mousePress(window->windowHandle(), Qt::LeftButton, {}, point, i == 0 ? -1 : 80);
            QTest::mouseRelease(window->windowHandle(), Qt::LeftButton, {}, point, 50);
            // Qt Test moves its clock on past the double-click time after a release, so that separate taps never
            // make a double click; these taps are one gesture.
            if (i + 1 < count)
                QTest::lastMouseTimestamp -= QTest::mouseDoubleClickInterval;
        }
        QCoreApplication::processEvents();
    }
}

} // namespace PointerDrag
