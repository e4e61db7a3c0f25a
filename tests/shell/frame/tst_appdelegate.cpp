/*
 * Tests vakoAppDelegate launches against the fake seams from FrameFixture and a fake
 * local-notification source. launch() creates a delegate and runs didFinishLaunchingWithOptions,
 * and the test owns the result. Destroying that delegate ends the launch, which lets a test launch
 * a second time. init builds a fresh fixture before installing the notifications, and cleanup
 * removes them in reverse order. The tests cover the root stack, the reset notice, which reminder
 * actions get answered, the update alert for each network type, and the sync lock set from another
 * thread.
 */
#include "tests/shell/frame/FrameFixture.h"

#include "platform/seams/LocalNotifications.h"
#include "platform/ui/AppWindow.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBarController.h"
#include "shell/app/URLCache.h"
#include "shell/app/vakoAppDelegate.h"
#include "shell/frame/vakoMainFrameVC.h"
#include "shell/mode/vakoFlightModeVC.h"
#include "store/core/EntityObject.h"

#include <QFile>
#include <QThread>
#include <QtTest>

namespace
{

LocalNotification reminder(const QString &action, const QString &body)
{
    // Only the action and the body are filled in, because the delegate picks its answer by the
    // action string.
    LocalNotification n;
    n.alertAction = action;
    n.alertBody = body;
    return n;
}

void touchStoreFile()
{
    // Opening WriteOnly creates or truncates the database file. A short header is enough, since
    // the tests only check whether the file exists.
    QFile f(EntityObject::DataBasePath());
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("SQLite format 3");
}

} // namespace

class TestAppDelegate : public QObject
{
    Q_OBJECT

    std::unique_ptr<FrameFixture> fx;
    // A member, so it outlives every delegate a test launches; it is installed afresh in each
    // init.
    FakeLocalNotifications notifications;

    std::unique_ptr<vakoAppDelegate> launch()
    {
        auto delegate = std::make_unique<vakoAppDelegate>();
        delegate->didFinishLaunchingWithOptions();
        return delegate;
    }

private Q_SLOTS:
    void init()
    {
        // The fixture comes first, so the home and seams are in place before any launch.
        fx = std::make_unique<FrameFixture>();
        LocalNotifications::setInstance(&notifications);
    }
    void cleanup()
    {
        LocalNotifications::setInstance(nullptr);
        fx.reset();
    }

    void launchBuildsTheRootStack()
    {
        auto app = launch();
        QCOMPARE(vakoAppDelegate::sharedDelegate(), app.get());
        QVERIFY(app->window()->isVisible());
        QCOMPARE(app->window()->rootViewController(), app->navController());
        const QList<ViewController *> stack = app->navController()->viewControllers();
        // The main frame sits at the bottom with the mode screen above it until that screen is
        // confirmed.
        QCOMPARE(stack.size(), 2);
        QVERIFY(qobject_cast<vakoMainFrameVC *>(stack.at(0)));
        QVERIFY(qobject_cast<vakoFlightModeVC *>(stack.at(1)));
        QCOMPARE(stack.at(0)->nibName(), QStringLiteral("MainFrameView_iPad"));
        QCOMPARE(stack.at(1)->nibName(), QStringLiteral("ConnectionModes_iPad"));
        QVERIFY(app->navController()->isNavigationBarHidden());
        QVERIFY(!app->bgSyncLocked());
        QVERIFY(AlertHook::shownLog().isEmpty());

        URLCache *cache = URLCache::sharedURLCache();
        QVERIFY(cache);
        // The cache capacities are pinned to exact byte counts.
        QCOMPARE(cache->memoryCapacity(), qint64(4194304));
        QCOMPARE(cache->diskCapacity(), qint64(33554432));
        QVERIFY(cache->diskPath().endsWith(QStringLiteral("/nsurlcache")));

        // The mode screen's choice lands in the process-wide state; confirming reveals the main frame.
        auto *mode = qobject_cast<vakoFlightModeVC *>(stack.at(1));
        // With the fresh state from the fixture, the mode screen starts in offline mode.
        QVERIFY(AppGlobals::instance().offlineMode());
        mode->confirmMode();
        // QTRY because the mode screen's removal may not finish at once.
        QTRY_COMPARE(app->navController()->viewControllers().size(), 1);
        QCOMPARE(app->navController()->topViewController(), app->mainFrame());
        QVERIFY(app->mainFrame()->isViewLoaded());
        QCOMPARE(app->mainFrame()->appd(), app.get());
    }

    void pendingReset_data()
    {
        QTest::addColumn<bool>("storeFile");
        QTest::newRow("store file present") << true;
        QTest::newRow("no store file") << false;
    }
    void pendingReset()
    {
        QFETCH(bool, storeFile);
        if (storeFile)
            touchStoreFile();
        // The flag is set before launch, and both data rows expect the same notice whether or not
        // a store file existed.
        UserDefaults::standardUserDefaults().setBool(true, QStringLiteral("settings_reset_enabled"));
        {
            auto app = launch();
            QVERIFY(!QFile::exists(EntityObject::DataBasePath()));
            QCOMPARE(AlertHook::shownLog().size(), 1);
            QCOMPARE(AlertHook::shownLog().first().title, QStringLiteral("系统已完成重置"));
            QCOMPARE(AlertHook::shownLog().first().message,
                     QStringLiteral("Vako系统完成重置，所有航班历史数据已被清除！"));
            QCOMPARE(AlertHook::shownLog().first().buttons, QStringList{QStringLiteral("知道了")});
            // Reloading reads the defaults back from disk, so this checks that the removed key was
            // persisted.
            UserDefaults::standardUserDefaults().reload();
            QVERIFY(!UserDefaults::standardUserDefaults().hasKey(QStringLiteral("settings_reset_enabled")));

            // The notice lies on top of the window, and the mode screen beneath waits for it.
            AppWindow *window = app->window();
            QVERIFY(QTest::qWaitForWindowExposed(window));
            QWidget *panel = AlertHook::topAlert()->panel();
            QCOMPARE(panel->window(), window);
            QVERIFY(panel->isVisible());
            // The widget at the panel's centre belongs to the panel, so nothing covers the notice.
            QVERIFY(panel->isAncestorOf(window->childAt(panel->mapTo(window, panel->rect().center()))));
            UISwitch *modeSwitch =
                qobject_cast<vakoFlightModeVC *>(app->navController()->topViewController())->modeSwitch();
            const QPoint switchAt = modeSwitch->mapTo(window, modeSwitch->rect().center());
            // At the switch's position the topmost widget is the panel's parent, which covers the
            // mode screen.
            QCOMPARE(window->childAt(switchAt), panel->parentWidget());
            // Space and two Tabs must keep focus inside the panel and leave the switch untouched.
            for (Qt::Key key : {Qt::Key_Space, Qt::Key_Tab, Qt::Key_Tab})
                QTest::keyClick(window->windowHandle(), key);
            QVERIFY(panel->isAncestorOf(window->focusWidget()));
            QVERIFY(!modeSwitch->isOn());
            // The mode screen is still on the stack because nothing was confirmed.
            QCOMPARE(app->navController()->viewControllers().size(), 2);
            // Return answers the notice and goes no further.
            QTest::keyClick(window->windowHandle(), Qt::Key_Return);
            QVERIFY(!AlertHook::topAlert());
            QVERIFY(!modeSwitch->isOn());
            // Once the notice is gone, the switch is the widget under its own centre again.
            QCOMPARE(window->childAt(switchAt), modeSwitch);
        }
        // A second launch finds nothing to do.
        touchStoreFile();
        AlertHook::clearLog();
        auto again = launch();
        QVERIFY(QFile::exists(EntityObject::DataBasePath()));
        QVERIFY(AlertHook::shownLog().isEmpty());
    }

    void departureReminderOnlyFromTheMainFrame()
    {
        auto app = launch();
        // The network goes away before any reminder, so a sync that starts later must fail with an
        // alert.
        fx->network.setStatus(NetworkStatus::NotReachable);
        notifications.scheduleLocalNotification(
            reminder(QStringLiteral("同步最新信息"), QStringLiteral("QV1234 还有15分钟起飞")));

        // The mode screen is still on top: the answer starts nothing.
        QVERIFY(notifications.fire());
        QCOMPARE(AlertHook::topAlert()->title(), QStringLiteral("更新提示"));
        QCOMPARE(AlertHook::topAlert()->message(), QStringLiteral("QV1234 还有15分钟起飞"));
        QCOMPARE(AlertHook::topAlert()->buttonTitles(), (QStringList{"等一下", "现在更新"}));
        QVERIFY(AlertHook::answer(QStringLiteral("现在更新")));
        QVERIFY(!AlertHook::topAlert());

        qobject_cast<vakoFlightModeVC *>(app->navController()->topViewController())->confirmMode();
        QTRY_COMPARE(app->navController()->topViewController(), app->mainFrame());
        notifications.scheduleLocalNotification(reminder(QStringLiteral("同步最新信息"), QStringLiteral("x")));
        QVERIFY(notifications.fire());
        // The "wait" answer closes the alert without starting anything.
        QVERIFY(AlertHook::answer(QStringLiteral("等一下")));
        QVERIFY(!AlertHook::topAlert());
        notifications.scheduleLocalNotification(reminder(QStringLiteral("同步最新信息"), QStringLiteral("x")));
        QVERIFY(notifications.fire());
        QVERIFY(AlertHook::answer(QStringLiteral("现在更新")));
        // The main frame was asked to synchronise: without a network it reports the failure.
        QCOMPARE(AlertHook::topAlert()->title(), QStringLiteral("同步航班数据出错"));
        QCOMPARE(AlertHook::topAlert()->message(), QStringLiteral("网络连接失败！"));
    }

    void arrivalReminderOpensTheUploadQueue()
    {
        auto app = launch();
        qobject_cast<vakoFlightModeVC *>(app->navController()->topViewController())->confirmMode();
        QTRY_COMPARE(app->navController()->topViewController(), app->mainFrame());
        notifications.scheduleLocalNotification(
            reminder(QStringLiteral("提交上传信息"), QStringLiteral("QV1234 已经到港")));
        QVERIFY(notifications.fire());
        QCOMPARE(AlertHook::topAlert()->title(), QStringLiteral("到站提示"));
        QCOMPARE(AlertHook::topAlert()->buttonTitles(), (QStringList{"等一下", "提交上传"}));
        QVERIFY(AlertHook::answer(QStringLiteral("提交上传")));
        // Answering the upload reminder selects tab 4 of the main frame's sub-menu.
        QCOMPARE(app->mainFrame()->subMenuTabCntlr()->selectedIndex(), 4);

        // Anything else is not answered.
        notifications.scheduleLocalNotification(reminder(QStringLiteral("其他"), QStringLiteral("x")));
        QVERIFY(notifications.fire());
        QVERIFY(!AlertHook::topAlert());
    }

    void versionUpdate_data()
    {
        QTest::addColumn<int>("network");
        QTest::addColumn<int>("buttons");
        // Mobile data gives a one-button alert that opens nothing, and WiFi gives two buttons, one
        // of which opens the site.
        QTest::newRow("mobile") << int(NetworkStatus::ReachableViaWWAN) << 1;
        QTest::newRow("wifi") << int(NetworkStatus::ReachableViaWiFi) << 2;
    }
    void versionUpdate()
    {
        QFETCH(int, network);
        QFETCH(int, buttons);
        auto app = launch();
        // The status is changed after launch, so the alert reads it when the notification fires.
        fx->network.setStatus(network);
        notifications.scheduleLocalNotification(reminder(QStringLiteral("Vako版本更新"), QStringLiteral("x")));
        QVERIFY(notifications.fire());
        UIAlertView *alert = AlertHook::topAlert();
        QCOMPARE(alert->title(), QStringLiteral("Vako有新版本了！"));
        QCOMPARE(alert->numberOfButtons(), buttons);
        const QString host = vakoAppDelegate::productSiteHost();
        // The host must be non-empty, or the message checks below could pass on a blank address.
        QVERIFY(!host.isEmpty());
        if (buttons == 1) {
            QCOMPARE(alert->message(), QStringLiteral("请使用WiFi访问Vako网站 %1 更新客户端。").arg(host));
            QVERIFY(AlertHook::answer(0));
            QVERIFY(fx->opener.opened().isEmpty());
        } else {
            QCOMPARE(alert->message(), QStringLiteral("现在就访问Vako网站 %1 更新吗？").arg(host));
            QVERIFY(AlertHook::answer(QStringLiteral("立即更新")));
            QCOMPARE(fx->opener.opened().size(), 1);
            QCOMPARE(fx->opener.opened().first(), QUrl(QStringLiteral("http://%1/").arg(host)));
        }
    }

    void syncLockAcrossThreads()
    {
        auto app = launch();
        vakoAppDelegate *delegate = app.get();
        // The lock is set from another thread; after wait() joins that thread, the main thread
        // must read it as set.
        QScopedPointer<QThread> worker(QThread::create([delegate] { delegate->setBgSyncLocked(true); }));
        worker->start();
        QVERIFY(worker->wait(5000));
        QVERIFY(delegate->bgSyncLocked());
        delegate->setSyncFltNo(QStringLiteral("QV1234"));
        QCOMPARE(delegate->syncFltNo(), QStringLiteral("QV1234"));

        // A second launch starts unlocked.
        app.reset();
        auto again = launch();
        QVERIFY(!again->bgSyncLocked());
    }
};

QTEST_MAIN(TestAppDelegate)
#include "tst_appdelegate.moc"
