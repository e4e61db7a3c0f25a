// What the crew sees when a synchronisation starts and ends, in the real main frame against vako-sim: the
// progress screen first, and only after it the flight home, already showing the synchronised flight while
// the flip to it runs.
#include "platform/AppPaths.h"
#include "platform/Clock.h"
#include "platform/UserDefaults.h"
#include "platform/seams/LocalNotifications.h"
#include "platform/seams/NetworkStatus.h"
#include "platform/seams/SoundPlayer.h"
#include "platform/ui/AlertHook.h"
#include "platform/ui/AppWindow.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/Transition.h"
#include "platform/ui/UIAlertView.h"
#include "shell/app/AppScreens.h"
#include "shell/frame/mainFrameView.h"
#include "shell/frame/vakoMainFrameVC.h"
#include "shell/sync/SyncDriver.h"
#include "shell/sync/vakoLoadingVC.h"
#include "store/AppGlobals.h"
#include "store/core/PersistenceLayer.h"
#include "tests/support/SimProcess.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace
{
// Fixed moment shared by the injected clock and the simulator, whose --today argument gets this
// date, so both sides work on 2024-05-01 with the app at 06:00.
const QDateTime kNow(QDate(2024, 5, 1), QTime(6, 0));

// Notes, in order, what becomes visible: the progress screen's view, a transition over the hosted screens
// (with the flight home's title at that moment) and the selection of the flight home's tab.
class VisibleOrder : public QObject
{
public:
    // The filter is installed on the whole application, so it sees the Show event of every widget
    // until this object is destroyed.
    VisibleOrder(vakoMainFrameVC *frame) : m_frame(frame) { qApp->installEventFilter(this); }
    QStringList seen;

protected:
    // The checks run in a fixed order, and only the first match is noted. A widget counts as the
    // flip only if it is named vakoTransitionOverlay and has the same parent and geometry as the
    // hosted view, so overlays elsewhere are not counted. The home title is read at the moment the
    // overlay appears: "flip:QV987" if the label is already filled, "flip:" if there is no home
    // yet or no such label.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *w = qobject_cast<QWidget *>(watched);
        if (!w || event->type() != QEvent::Show)
            return false;
        // The null and isViewLoaded checks keep the comparison from calling view() on a progress
        // screen that is absent or has no view yet.
        const SyncDriver *driver = m_frame->syncDriver();
        if (driver->loadingScreen() && driver->loadingScreen()->isViewLoaded() &&
            w == driver->loadingScreen()->view()) {
            seen << QStringLiteral("progress");
        } else if (w->objectName() == QLatin1String("vakoTransitionOverlay") &&
                   w->parentWidget() == m_frame->frameView()->hostedView()->parentWidget() &&
                   w->geometry() == m_frame->frameView()->hostedView()->geometry()) {
            // value() yields null while the tab list has no entry at HomeTab.
            ViewController *home = m_frame->subMenuTabCntlr()->viewControllers().value(vakoMainFrameVC::HomeTab);
            const auto *title = home ? home->view()->findChild<QLabel *>(QStringLiteral("lblFlightNum")) : nullptr;
            seen << QStringLiteral("flip:") + (title ? title->text() : QString());
        } else if (m_frame->subMenuTabCntlr()->viewControllers().value(vakoMainFrameVC::HomeTab) &&
                   w == m_frame->subMenuTabCntlr()->viewControllers().at(vakoMainFrameVC::HomeTab)->view()) {
            seen << QStringLiteral("home");
        }
        // Always false: the filter only watches and never swallows an event.
        return false;
    }

private:
    vakoMainFrameVC *m_frame;
};
} // namespace

class tst_SyncOrder : public QObject
{
    Q_OBJECT

    QTemporaryDir m_home;
    // Started once in initTestCase and used as the main service by every data row.
    SimProcess m_sim;
    FixedClock m_clock{kNow};
    FakeNetworkStatus m_network{NetworkStatus::ReachableViaWiFi};
    FakeLocalNotifications m_notifications;
    FakeSoundPlayer m_sound;

private Q_SLOTS:
    // The home path is set before the defaults reload, so they are read from the temporary
    // directory. The fakes are installed before the screens are registered and before any frame
    // exists. If the simulator fails to start, its error text is reported.
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        AppPaths::setHome(m_home.path());
        UserDefaults::standardUserDefaults().reload();
        PersistenceLayer::shared().close();
        Clock::setInstance(&m_clock);
        NetworkStatus::setInstance(&m_network);
        LocalNotifications::setInstance(&m_notifications);
        SoundPlayer::setInstance(&m_sound);
        registerAppScreens();
        QVERIFY2(m_sim.start({QStringLiteral("--today"), kNow.date().toString(Qt::ISODate)}),
                 qPrintable(m_sim.errorString()));
        m_sim.useForMainService();
    }

    // Clears the singletons because the fakes are members of this object, and restores the
    // transition scale that each row sets.
    void cleanupTestCase()
    {
        PersistenceLayer::shared().close();
        Clock::setInstance(nullptr);
        NetworkStatus::setInstance(nullptr);
        LocalNotifications::setInstance(nullptr);
        SoundPlayer::setInstance(nullptr);
        Transition::setDurationScale(1);
    }

    // From the flight selection, as the crew starts it: the frame stays on the selection until the progress
    // screen covers it; at the end the progress screen leaves and the home flips in already filled.
    void progressFirstThenTheFilledHome_data()
    {
        QTest::addColumn<QString>("flight");
        QTest::newRow("QV987") << "QV987";
        QTest::newRow("QV1234") << "QV1234";
    }
    void progressFirstThenTheFilledHome()
    {
        QFETCH(QString, flight);
        // Transitions run at their normal duration whatever an earlier test left.
        Transition::setDurationScale(1);
        auto *frame = new vakoMainFrameVC;
        NavigationController root(frame);
        AppWindow window;
        window.setRootViewController(&root);
        window.makeKeyAndVisible();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // A new frame starts on the flight selection tab; the row relies on this to see that the
        // selection stays until the progress screen covers it.
        QCOMPARE(frame->subMenuTabCntlr()->selectedIndex(), int(vakoMainFrameVC::FlightSelectionTab));

        // The flight, type and leg are set before showLoading so the synchronisation works on this
        // row's flight.
        AppGlobals::instance().setCurrentFlightNo(flight);
        AppGlobals::instance().setCurrentFlightType(1);
        AppGlobals::instance().setCurrentLegIndex(0);
        // The filter and the spy exist before showLoading, so the first Show of the progress
        // screen is recorded.
        VisibleOrder order(frame);
        QSignalSpy finished(frame->syncDriver(), &SyncDriver::synchronisationFinished);
        // Right after the call, the progress screen is on top of the root stack while the tab is
        // still flight selection.
        frame->showLoading(QStringLiteral("Loading..."), 0, 0);
        QCOMPARE(root.topViewController(), frame->syncDriver()->loadingScreen());
        QCOMPARE(frame->subMenuTabCntlr()->selectedIndex(), int(vakoMainFrameVC::FlightSelectionTab));

        // Allows up to 120 s for the run against the simulator.
        QVERIFY(finished.wait(120000));
        // QTRY because the tab may switch to home only after synchronisationFinished is emitted.
        QTRY_COMPARE(frame->subMenuTabCntlr()->selectedIndex(), int(vakoMainFrameVC::HomeTab));
        QCOMPARE(root.topViewController(), frame);
        QCOMPARE(order.seen.value(0), QStringLiteral("progress"));
        const int flip = int(order.seen.indexOf(QRegularExpression(QStringLiteral("flip:.*"))));
        // Passes only if the flip comes after the first entry. "progress flip:QV987 home" passes,
        // while "progress flip: home" fails the contains check below because the title was still
        // empty.
        QVERIFY2(flip > 0, qPrintable(order.seen.join(u' ')));
        QVERIFY2(order.seen.at(flip).contains(flight), qPrintable(order.seen.join(u' ')));
        QVERIFY2(order.seen.indexOf(QStringLiteral("home")) > flip, qPrintable(order.seen.join(u' ')));
        // Answers every alert the run left open with button 0, so the next row starts without one.
        while (AlertHook::topAlert())
            AlertHook::answer(0);
        // Detaches the root before the stack-held root and window are destroyed.
        window.setRootViewController(nullptr);
    }
};

QTEST_MAIN(tst_SyncOrder)
#include "tst_syncorder.moc"
