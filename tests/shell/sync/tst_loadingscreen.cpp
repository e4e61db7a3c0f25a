// The progress screen: estimate after each step, the seconds counter and its creep, and Cancel.
#include "tests/shell/upload/UploadScreenFixture.h"

#include "platform/AppPaths.h"
#include "platform/Clock.h"
#include "platform/UserDefaults.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "shell/sync/vakoLoadingVC.h"
#include "store/AppGlobals.h"

#include <QLabel>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QtTest>

class tst_LoadingScreen : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        AppPaths::setHome(m_home.path());
        UserDefaults::standardUserDefaults().reload();
    }

    void init() { AppGlobals::instance().reset(); }

    // The start call (0 of 0) shows nothing and starts no timer; the first step's update starts the
    // 1-second tick, which shows the seconds since the start and lets the figure creep only up to the
    // ceiling.
    void counterAndCreep()
    {
        FixedClock clock;
        Clock::setInstance(&clock);
        const auto restore = qScopeGuard([] { Clock::setInstance(nullptr); });
        vakoLoadingVC screen;
        quint32 draw = 3;
        screen.setRandomSource([&draw] { return draw; });
        screen.view();
        QCOMPARE(screen.timeCost(), 1u);
        screen.reloadProcess(0, 0);
        QVERIFY(!screen.timer().isActive());
        QVERIFY(screen.lblProcess()->text().isEmpty());
        QVERIFY(screen.imageRotator()->isAnimating());
        QCOMPARE(screen.imageRotator()->animationImages().size(), 12);

        clock.advanceMonotonic(2300);
        screen.reloadProcess(1, 10);
        QVERIFY(screen.timer().isActive());
        QCOMPARE(screen.timer().interval(), 1000);
        QCOMPARE(screen.lblProcess()->text(), QStringLiteral("0"));
        clock.advanceMonotonic(1000);
        screen.onInterval();
        QCOMPARE(screen.lblMsg()->text(), QStringLiteral("正在加载，请稍等... 3s"));
        QCOMPARE(screen.lblProcess()->text(), QStringLiteral("1"));
        draw = 2;
        clock.advanceMonotonic(1000);
        screen.onInterval();
        QCOMPARE(screen.lblMsg()->text(), QStringLiteral("正在加载，请稍等... 4s"));
        QCOMPARE(screen.currentPercentage(), 1u);
        draw = 5;
        for (int i = 0; i < 20; ++i) {
            clock.advanceMonotonic(1000);
            screen.onInterval();
        }
        QCOMPARE(screen.currentPercentage(), 10u);

        // After step 4 the figure drops back to 65; the seconds so far become the last duration.
        clock.advanceMonotonic(600);
        screen.reloadProcess(4, 10);
        QCOMPARE(screen.lblProcess()->text(), QStringLiteral("65"));
        QCOMPARE(screen.nextPercentage(), 70u);
        QCOMPARE(screen.timeCost(), 25u);
        QCOMPARE(AppGlobals::instance().lastSyncSeconds(), 25);
    }

    void tickFiresEverySecond()
    {
        vakoLoadingVC screen;
        screen.reloadProcess(2, 10);
        QTRY_COMPARE_WITH_TIMEOUT(screen.lblMsg()->text(), QStringLiteral("正在加载，请稍等... 1s"), 3000);
    }

    // Steps that end several times a second must not hold the seconds text still: each step's update leaves
    // the running tick alone, and the text goes on counting the seconds since the start.
    void secondsCountWhileStepsEndQuickly()
    {
        FixedClock clock;
        Clock::setInstance(&clock);
        const auto restore = qScopeGuard([] { Clock::setInstance(nullptr); });
        vakoLoadingVC screen;
        screen.view();
        screen.reloadProcess(1, 10);
        int step = 1;
        QTimer steps;
        steps.setInterval(screen.timer().interval() / 10);
        connect(&steps, &QTimer::timeout, &screen, [&] {
            clock.advanceMonotonic(steps.interval());
            screen.reloadProcess(step % 10 + 1, 10);
            ++step;
        });
        steps.start();
        QTRY_VERIFY_WITH_TIMEOUT(!screen.lblMsg()->text().isEmpty(), 5000);
        const QString first = screen.lblMsg()->text();
        QTRY_VERIFY_WITH_TIMEOUT(screen.lblMsg()->text() != first, 5000);
        steps.stop();
        const auto seconds = [](const QString &text) { return text.section(QLatin1Char(' '), 1).chopped(1).toInt(); };
        QVERIFY2(seconds(screen.lblMsg()->text()) > seconds(first), qPrintable(screen.lblMsg()->text()));
    }

    // Cancel closes the screen through the main frame and returns to the flight selection.
    void cancelOnlyCloses()
    {
        RecordingMainFrame frame;
        auto *screen = new vakoLoadingVC;
        screen->setMainFrameDelegate(&frame);
        screen->view();
        frame.subMenuTabCntlr()->setSelectedIndex(0);
        screen->btnCancel()->click();
        QCOMPARE(frame.pops, 1);
        QCOMPARE(frame.views, QList<int>{16});
        QCOMPARE(frame.subMenuTabCntlr()->selectedIndex(), 1);
        delete screen;
    }

private:
    QTemporaryDir m_home;
};

QTEST_MAIN(tst_LoadingScreen)
#include "tst_loadingscreen.moc"
