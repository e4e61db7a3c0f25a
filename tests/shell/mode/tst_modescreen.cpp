/*
 * Tests the flight-mode screen and its pattern lock by driving real widgets with simulated mouse,
 * touch and key input. Each test gets a fresh window, navigation stack and mode screen from init,
 * and cleanup deletes them. The unlock pattern is drawn by dragging through dot centres with drag,
 * and the resulting key is two digits per dot in order of crossing. Transitions run instantly
 * unless a test turns them back on. Settings are read from a temporary home directory, so the
 * tests never touch the user's own settings.
 */
#include "platform/AppPaths.h"
#include "platform/UserDefaults.h"
#include "platform/ui/AppWindow.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/SlideshowView.h"
#include "platform/ui/Transition.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "shell/mode/DrawPatternLockView.h"
#include "shell/mode/DrawPatternLockViewController.h"
#include "shell/mode/vakoFlightModeVC.h"
#include "store/AppGlobals.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QLabel>
#include <QPointer>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

namespace
{
// The status text the progress HUD is expected to show after a failed unlock.
const QString kWrong = QStringLiteral("图案错误,解锁失败!");

// Centre of the dot with tag n, from its geometry. drag and the touch test send this point to the
// lock's view.
QPoint dotCentre(DrawPatternLockViewController *lock, int n)
{
    return lock->dotWithTag(n)->geometry().center();
}

// Drags the mouse through the centres of the dots in order, in small steps, as a finger would.
void drag(DrawPatternLockViewController *lock, const QList<int> &dots)
{
    QWidget *v = lock->view();
    // With no dots there is nothing to start from, so the press goes to a fixed point. An empty
    // list still gives a press and a release, which lets the empty-pattern case reach the lock.
    QPoint at = dots.isEmpty() ? QPoint(5, 60) : dotCentre(lock, dots.first());
    QTest::mousePress(v, Qt::LeftButton, {}, at);
    for (int n : dots) {
        const QPoint to = dotCentre(lock, n);
        for (int step = 1; step <= 8; ++step) {
            // Each step moves one eighth of the way, and step 8 lands exactly on the target.
            // Intermediate points let the lock see dots that lie on the path, as a finger would
            // cross them.
            QTest::mouseMove(v, at + (to - at) * step / 8);
        }
        at = to;
    }
    QTest::mouseRelease(v, Qt::LeftButton, {}, at);
}
} // namespace

class TestModeScreen : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs once, before any test.
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        // The home directory points at the temporary directory, and the defaults are then reloaded
        // so they are read from there. A scale of 0 makes transitions finish at once, so checks
        // need not wait for animations.
        AppPaths::setHome(m_home.path());
        UserDefaults::standardUserDefaults().reload();
        Transition::setDurationScale(0);
    }

    // Runs before each test and builds a new screen stack with the mode screen on top of the main
    // frame.
    void init()
    {
        // A HUD left by the previous test would break the checks on HUD state. Removing the stored
        // pattern makes the built-in unlock pattern apply again.
        ProgressHUD::dismiss();
        UserDefaults::standardUserDefaults().removeObjectForKey(vakoFlightModeVC::unlockPatternDefaultsKey());
        m_window = new AppWindow;
        m_frame = new ViewController(QStringLiteral("MainFrameView_iPad"));
        m_nav = new NavigationController(m_frame, m_window);
        m_mode = new vakoFlightModeVC(QStringLiteral("ConnectionModes_iPad"));
        m_nav->pushViewController(m_mode, false);
        m_window->setRootViewController(m_nav);
        m_window->makeKeyAndVisible();
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
    }

    // Clearing the key window after deleting the window means the next init does not start from
    // the deleted one.
    void cleanup()
    {
        ProgressHUD::dismiss();
        delete m_window;
        AppWindow::setKeyWindow(nullptr);
    }

    void loadShowsVersionAndOfflineMode()
    {
        QVERIFY(AppGlobals::instance().offlineMode());
        QCOMPARE(m_mode->changeCount, 0);
        QCOMPARE(m_mode->lblVersion->text(), QStringLiteral("v" VAKO_SHORT_VERSION " " VAKO_BUILD_VERSION));
        QVERIFY(!m_mode->modeSwitch()->isOn());
        // The switch sits 55 px right of the status icon, on the same y, and is 61 by 31.
        QCOMPARE(m_mode->modeSwitch()->geometry(),
                 QRect(m_mode->statusIconImgView->x() + 55, m_mode->statusIconImgView->y(), 61, 31));
        QCOMPARE(m_mode->confirmButton->currentTitle(), QStringLiteral("离线模式"));
        QVERIFY(!m_mode->lockIconImgView->imageForState(UIButton::Normal).isNull());
        QVERIFY(m_mode->timer.isActive());
        // The screen's timer runs every 15000 ms, that is 15 s.
        QCOMPARE(m_mode->timer.interval(), 15000);
    }

    void switchSequencesSetOfflineMode_data()
    {
        QTest::addColumn<QList<bool>>("presses");
        QTest::addColumn<bool>("offline");
        QTest::addColumn<QString>("title");
        // Each press must flip the switch. An odd number of presses leaves online mode (offline
        // false) with the second title, and an even number, including none, leaves offline mode.
        QTest::newRow("untouched") << QList<bool>{} << true << "离线模式";
        QTest::newRow("on") << QList<bool>{true} << false << "联线模式";
        QTest::newRow("on then off") << QList<bool>{true, false} << true << "离线模式";
        QTest::newRow("on off on") << QList<bool>{true, false, true} << false << "联线模式";
    }

    void switchSequencesSetOfflineMode()
    {
        QFETCH(QList<bool>, presses);
        QFETCH(bool, offline);
        QFETCH(QString, title);
        UISwitch *sw = m_mode->modeSwitch();
        for (bool on : presses) {
            QCOMPARE(sw->isOn(), !on);
            QTest::mouseClick(sw, Qt::LeftButton);
            QCOMPARE(sw->isOn(), on);
        }
        QCOMPARE(AppGlobals::instance().offlineMode(), offline);
        QCOMPARE(m_mode->confirmButton->currentTitle(), title);
        QCOMPARE(m_mode->confirmButton->titleColorForState(UIButton::Normal),
                 offline ? QColor(Qt::white) : QColor(Qt::black));

        // Confirming pops the screen and reveals the main frame; the choice holds.
        QTest::mouseClick(m_mode->confirmButton, Qt::LeftButton);
        QCOMPARE(m_nav->topViewController(), m_frame);
        QCOMPARE(AppGlobals::instance().offlineMode(), offline);
    }

    void logoRefresh()
    {
        // changeCount counts the calls to changeLogo, so two calls give 2.
        m_mode->changeLogo();
        m_mode->changeLogo();
        QCOMPARE(m_mode->changeCount, 2);
        QVERIFY(m_mode->lblVersion->styleSheet().contains(QStringLiteral("#ffffffff")));
    }

    // The logo refresh fades the logo and the version over the background picture: half-way through, every
    // pixel of both lies between its looks before and after, with no black behind them.
    void logoRefreshFadesOverTheBackground()
    {
        // A plain picture, so that the background looks the same whenever it is drawn.
        QImage plain(64, 48, QImage::Format_RGB32);
        plain.fill(QColor(60, 110, 170));
        // The single plain picture is set as the background, so grabs taken at different times
        // differ only where the logo or version changed.
        m_mode->backgoundImageView->animateWithImages(QList<QImage>{plain}, 15, true, true);
        QWidget *screen = m_mode->view();
        auto look = [screen] { return screen->grab().toImage().convertToFormat(QImage::Format_RGB32); };
        const QImage before = look();

        // Scale 1 lets the fade actually run, and the guard puts it back to 0 for later tests even
        // if a check fails.
        Transition::setDurationScale(1);
        const auto restore = qScopeGuard([] { Transition::setDurationScale(0); });
        m_mode->changeLogo();
        const QList<QWidget *> faded{m_mode->logoImageView, m_mode->lblVersion};
        for (QWidget *w : faded)
            QVERIFY(Transition::isRunning(w));
        QImage half;
        {
            // Freezes running transitions at their midpoint for the grab. The guard releases them,
            // after which QTRY waits for both fades to end.
            Transition::holdAt(0.5);
            const auto letGo = qScopeGuard([] { Transition::holdAt(std::nullopt); });
            half = look();
        }
        QTRY_VERIFY(!Transition::isRunning(faded.at(0)) && !Transition::isRunning(faded.at(1)));
        const QImage after = look();

        int changed = 0;
        for (QWidget *w : faded) {
            const QRect area(w->mapTo(screen, QPoint()), w->size());
            for (int y = area.top(); y <= area.bottom(); ++y) {
                for (int x = area.left(); x <= area.right(); ++x) {
                    const QColor from = before.pixelColor(x, y);
                    const QColor to = after.pixelColor(x, y);
                    const QColor shown = half.pixelColor(x, y);
                    changed += from != to;
                    // Each channel of the half-way pixel must lie between its before and after
                    // values, with 8 of slack for rounding. For example, from 60 to 200 it accepts
                    // 52 through 208, while a pixel going dark over a black backing would fall
                    // below.
                    auto between = [](int a, int b, int c) { return c >= qMin(a, b) - 8 && c <= qMax(a, b) + 8; };
                    if (!between(from.red(), to.red(), shown.red()) ||
                        !between(from.green(), to.green(), shown.green()) ||
                        !between(from.blue(), to.blue(), shown.blue()))
                        QFAIL(qPrintable(QStringLiteral("%1 (%2, %3): %4 half-way, %5 before, %6 after")
                                             .arg(w->objectName())
                                             .arg(x)
                                             .arg(y)
                                             .arg(shown.name(), from.name(), to.name())));
                }
            }
        }
        // Without enough changed pixels the between check would pass trivially, so more than 100
        // must differ for the test to mean anything.
        QVERIFY2(changed > 100, qPrintable(QString::number(changed)));
    }

    void rightPatternUnlocks()
    {
        QTest::mouseClick(m_mode->lockIconImgView, Qt::LeftButton);
        QPointer<DrawPatternLockViewController> lock = m_mode->presentedLock();
        QVERIFY(lock);
        QCOMPARE(lock->view()->size(), QSize(320, 370));
        // The 320 by 370 lock is centred in the 1024 by 768 window, at (352, 199).
        QCOMPARE(lock->view()->mapTo(m_window, QPoint(0, 0)), QPoint((1024 - 320) / 2, (768 - 370) / 2));
        QCOMPARE(lock->view()->findChild<QLabel *>()->text(), QStringLiteral("请绘制图案解锁"));
        drag(lock, {5, 1, 9, 2, 7, 3, 8, 4, 6});
        // A right pattern dismisses the lock at once with no HUD. The controller object goes away
        // only later, so the QPointer is polled.
        QCOMPARE(m_mode->presentedViewController(), nullptr);
        QVERIFY(!ProgressHUD::isVisible());
        QTRY_VERIFY(lock.isNull());
    }

    void lockedScreenIgnoresTheKeyboard()
    {
        // The keyboard had reached the mode switch when the lock came up.
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window));
        UISwitch *sw = m_mode->modeSwitch();
        sw->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), sw);
        m_mode->lockScreen();
        QPointer<DrawPatternLockViewController> lock = m_mode->presentedLock();
        QVERIFY(lock);
        for (int round = 0; round < 3; ++round) {
            // Three rounds of Tab, Space, Return, Backtab and Space would toggle the focused
            // switch or move focus if the keys got past the lock. None of them may change the
            // switch, the mode, the screen stack or the presented lock.
            for (Qt::Key key : {Qt::Key_Tab, Qt::Key_Space, Qt::Key_Return, Qt::Key_Backtab, Qt::Key_Space})
                QTest::keyClick(m_window->windowHandle(), key);
        }
        QVERIFY(!sw->isOn());
        QVERIFY(AppGlobals::instance().offlineMode());
        QCOMPARE(m_nav->topViewController(), m_mode);
        QCOMPARE(m_mode->presentedViewController(), lock.data());

        // Unlocked, the switch has the keyboard again and answers it.
        drag(lock, {5, 1, 9, 2, 7, 3, 8, 4, 6});
        QTRY_VERIFY(lock.isNull());
        // After unlocking, focus is back on the switch, and one Space turns it on.
        QCOMPARE(QApplication::focusWidget(), sw);
        QTest::keyClick(m_window->windowHandle(), Qt::Key_Space);
        QVERIFY(sw->isOn());
    }

    void wrongOrEmptyPatternShowsTheError_data()
    {
        QTest::addColumn<QList<int>>("dots");
        QTest::addColumn<QString>("key");
        // An empty drag gives an empty key. Three dots give "010203". The right dots in a
        // different order still fail, so order matters.
        QTest::newRow("empty") << QList<int>{} << QString();
        QTest::newRow("three dots") << QList<int>{1, 2, 3} << "010203";
        QTest::newRow("right dots, other order") << QList<int>{1, 5, 9, 2, 7, 3, 8, 4, 6} << "010509020703080406";
    }

    void wrongOrEmptyPatternShowsTheError()
    {
        QFETCH(QList<int>, dots);
        QFETCH(QString, key);
        m_mode->lockScreen();
        DrawPatternLockViewController *lock = m_mode->presentedLock();
        QVERIFY(lock);
        drag(lock, dots);
        QCOMPARE(lock->getKey(), key);
        QCOMPARE(ProgressHUD::state(), ProgressHUD::State::Error);
        QCOMPARE(ProgressHUD::status(), kWrong);
        // The lock stays for another try, which can succeed.
        QCOMPARE(m_mode->presentedLock(), lock);
        ProgressHUD::dismiss();
        drag(lock, {5, 1, 9, 2, 7, 3, 8, 4, 6});
        QCOMPARE(m_mode->presentedViewController(), nullptr);
    }

    void aDotCrossedTwiceCountsOnce()
    {
        // A lock used on its own, outside the mode screen. Its callback collects every key it
        // reports, and the local target has to outlive the drags.
        auto *lock = new DrawPatternLockViewController;
        QStringList keys;
        QObject target;
        lock->setTarget(&target, [&](const QString &k) { keys << k; });
        lock->view()->resize(320, 370);
        lock->view()->show();
        QVERIFY(QTest::qWaitForWindowExposed(lock->view()));
        drag(lock, {1, 2, 1, 4});
        // A straight line from 1 to 9 passes over 5 as a finger does.
        drag(lock, {1, 9});
        // Going back over dot 1 does not add it again, giving "010204". The straight line from 1
        // to 9 picks up 5, giving "010509". After each drag every dot has lost its highlight.
        QCOMPARE(keys, QStringList({"010204", "010509"}));
        for (int n = 1; n <= 9; ++n)
            QVERIFY(!lock->dotWithTag(n)->isHighlighted());
        delete lock;
    }

    void dotsAreLaidOutRowByRow()
    {
        DrawPatternLockViewController lock;
        lock.view()->resize(320, 370);
        // Cells are a third of the 320 width, in both width and height, and the grid starts 50 px
        // down. Dot 5 (column 1, row 1) is centred at (160, 210), within 1 px.
        const double cw = 320 / 3.0, ch = 320 / 3.0;
        for (int n = 1; n <= 9; ++n) {
            const int col = (n - 1) % 3, row = (n - 1) / 3;
            const QPointF c = QRectF(lock.dotWithTag(n)->geometry()).center();
            QVERIFY(qAbs(c.x() - (cw * col + cw / 2)) <= 1.0);
            QVERIFY(qAbs(c.y() - (ch * row + ch / 2 + 50)) <= 1.0);
        }
    }

    void touchScreenDrawsToo()
    {
        m_mode->lockScreen();
        DrawPatternLockViewController *lock = m_mode->presentedLock();
        // The same right pattern as the mouse tests, drawn with touch point 0 in eight steps per
        // dot, must also dismiss the lock.
        QPointingDevice *device = QTest::createTouchDevice();
        QWidget *v = lock->view();
        const QList<int> dots{5, 1, 9, 2, 7, 3, 8, 4, 6};
        QPoint at = dotCentre(lock, dots.first());
        QTest::touchEvent(v, device).press(0, at, v);
        for (int n : dots) {
            const QPoint to = dotCentre(lock, n);
            for (int step = 1; step <= 8; ++step)
                QTest::touchEvent(v, device).move(0, at + (to - at) * step / 8, v);
            at = to;
        }
        QTest::touchEvent(v, device).release(0, at, v);
        QCOMPARE(m_mode->presentedViewController(), nullptr);
    }

    void unlockPatternIsASetting()
    {
        // With no stored setting, the built-in pattern is accepted and an empty key is not.
        QVERIFY(vakoFlightModeVC::isUnlockPattern(QStringLiteral("050109020703080406")));
        QVERIFY(!vakoFlightModeVC::isUnlockPattern(QString()));
        // The setting holds the hex SHA-256 of a key. Once set, that key unlocks and the built-in
        // pattern no longer does.
        const QByteArray other = QCryptographicHash::hash("010203", QCryptographicHash::Sha256).toHex();
        UserDefaults::standardUserDefaults().setObject(QString::fromLatin1(other),
                                                       vakoFlightModeVC::unlockPatternDefaultsKey());
        QVERIFY(vakoFlightModeVC::isUnlockPattern(QStringLiteral("010203")));
        QVERIFY(!vakoFlightModeVC::isUnlockPattern(QStringLiteral("050109020703080406")));
    }

private:
    // Lives as long as the test object, so the home path stays valid for every test.
    QTemporaryDir m_home;
    AppWindow *m_window = nullptr;
    ViewController *m_frame = nullptr;
    NavigationController *m_nav = nullptr;
    vakoFlightModeVC *m_mode = nullptr;
};

QTEST_MAIN(TestModeScreen)
#include "tst_modescreen.moc"
