// The watchers of the whole application see the events of objects whose library carries no run-time type
// information (the web engine's). Built with the sanitizer's type check, which stops the program at any call on such
// an object: every kind of event reaching one passes the watchers, with a swipe, a drag and a modal layer about.
#include "tests/platform/ui/ObjectsWithoutTypeInfo.h"

#include "platform/ui/DragScroller.h"
#include "platform/ui/KeyStrokes.h"
#include "platform/ui/ModalFocus.h"
#include "platform/ui/PressMark.h"
#include "platform/ui/SecondTapGuard.h"
#include "platform/ui/SwipeRecognizer.h"
#include "platform/ui/TapFocus.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimerEvent>
#include <QtTest>

class TestWatchersUbsan : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void everyEventOfAnObjectWithoutTypeInfoPasses()
    {
        QWidget window;
        window.resize(400, 300);
        auto *swipe = new SwipeRecognizer(&window);
        KeyStrokes::install();
        PressMark touch;
        TapFocus::install();
        // Guarding the rest of a tap, as after a chooser closed.
        SecondTapGuard::guardRestOfTap();
        auto *layer = new QWidget(&window);
        ModalFocus::setModal(layer, true);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // A press under way on the window, as when the web page is touched while a drag goes on elsewhere.
        QTest::mousePress(&window, Qt::LeftButton, {}, QPoint(200, 150));

        QObject *object = objectWithoutTypeInfo(&window);
        const QPointF at(20, 20);
        QMouseEvent press(QEvent::MouseButtonPress, at, at, at, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QMouseEvent move(QEvent::MouseMove, at, at, at, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, at, at, at, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QMouseEvent twice(QEvent::MouseButtonDblClick, at, at, at, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        QKeyEvent keyUp(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        QTimerEvent timer(1);
        QEvent polish(QEvent::Polish);
        QEvent user(QEvent::User);
        for (QEvent *event :
             std::initializer_list<QEvent *>{&press, &move, &twice, &release, &key, &keyUp, &timer, &polish, &user})
            QCoreApplication::sendEvent(object, event);
        QCoreApplication::postEvent(object, new QEvent(QEvent::User));
        QCoreApplication::processEvents();

        QTest::mouseMove(&window, QPoint(100, 150));
        QTest::mouseRelease(&window, Qt::LeftButton, {}, QPoint(100, 150));
        QVERIFY(!DragScroller::isDragging());
        QVERIFY(swipe->isEnabled());
        QVERIFY(!touch.take());
    }
};

QTEST_MAIN(TestWatchersUbsan)
#include "tst_watchers_ubsan.moc"
