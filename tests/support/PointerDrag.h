#pragma once

#include <QPoint>
#include <QPointingDevice>
#include <QTest>
#include <QWidget>
#include <QWindow>

// A drag as the window system delivers it: the press goes to the widget under the pointer, and the moves and the
// release to whatever took it; by mouse, or by one finger (which the platform turns into mouse events where no
// widget takes touches). from and to are points of the widget the drag begins on, fixed on the screen.
namespace PointerDrag
{

inline QPointingDevice *finger()
{
    static QPointingDevice *const device = QTest::createTouchDevice();
    return device;
}

inline void drag(QWidget *on, QPoint from, QPoint to, bool byFinger = false, int steps = 6)
{
    QWidget *window = on->window();
    const QPoint a = on->mapTo(window, from);
    const QPoint b = on->mapTo(window, to);
    if (byFinger) {
        QTest::touchEvent(window, finger()).press(0, a, window);
        for (int i = 1; i <= steps; ++i)
            QTest::touchEvent(window, finger()).move(0, a + (b - a) * i / steps, window);
        QTest::touchEvent(window, finger()).release(0, b, window);
        return;
    }
    QWindow *handle = window->windowHandle();
    QTest::mousePress(handle, Qt::LeftButton, {}, a);
    for (int i = 1; i <= steps; ++i)
        QTest::mouseMove(handle, a + (b - a) * i / steps);
    QTest::mouseRelease(handle, Qt::LeftButton, {}, b);
}

inline void tap(QWidget *on, QPoint at, bool byFinger = false)
{
    drag(on, at, at, byFinger, 0);
}

} // namespace PointerDrag
