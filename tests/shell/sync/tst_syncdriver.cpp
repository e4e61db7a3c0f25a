// A whole synchronisation driven through the main frame against the simulator: ten steps in order on
// worker threads, the progress screen, the guard against a second run, Cancel, the end with sound,
// last-update time and reminders, and the refusals before the start.
#include "platform/AppPaths.h"
#include "platform/Clock.h"
#include "platform/UserDefaults.h"
#include "platform/seams/LocalNotifications.h"
#include "platform/seams/NetworkStatus.h"
#include "platform/seams/SoundPlayer.h"
#include "platform/ui/AlertHook.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/Transition.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "shell/frame/vakoMainFrameVC.h"
#include "shell/sync/SyncDriver.h"
#include "shell/sync/vakoLoadingVC.h"
#include "store/AppGlobals.h"
#include "store/Config.h"
#include "sync/soap/ServiceSettings.h"
#include "store/core/EntityObject.h"
#include "store/core/PersistenceLayer.h"
#include "tests/support/SimProcess.h"

#include <QDirIterator>
#include <QMutex>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QThread>
#include <QtTest>

namespace
{
// The fixed clock starts here and the simulator is started with the same date, so the reminder
// times below follow from 06:00 on that day.
const QDateTime kNow(QDate(2024, 5, 1), QTime(6, 0));

// One finished step as seen by the step observer: its number, and whether the observer ran on a
// thread other than the application's.
struct StepSeen {
    int step;
    bool offUiThread;
};
} // namespace

class tst_SyncDriver : public QObject
{
    Q_OBJECT

    void startFrame()
    {
        m_frame = new vakoMainFrameVC(QStringLiteral("MainFrameView_iPad"));
        m_root = std::make_unique<NavigationController>(m_frame);
        m_root->setNavigationBarHidden(true);
        m_root->view()->resize(1024, 768);
        m_root->view()->show();
        // Running an appearance transition makes the navigation root act as shown before any
        // screen is pushed onto it.
        m_root->beginAppearanceTransition(true, false);
        m_root->endAppearanceTransition();
        m_driver = std::make_unique<SyncDriver>(m_frame, m_frame);
        // The observer runs on worker threads, so m_mutex guards m_steps; each call moves the
        // monotonic clock on by m_stepMs, which is the only way these runs take measurable time.
        m_driver->setStepObserver([this](int step) {
            QMutexLocker lock(&m_mutex);
            m_steps.append({step, QThread::currentThread() != qApp->thread()});
            m_clock.advanceMonotonic(m_stepMs);
        });
    }

    void answerAlerts()
    {
        while (AlertHook::topAlert())
            AlertHook::answer(0);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        AppPaths::setHome(m_home.path());
        UserDefaults::standardUserDefaults().reload();
        // Closes any open store, so the store opens again under the temporary home.
        PersistenceLayer::shared().close();
        Clock::setInstance(&m_clock);
        NetworkStatus::setInstance(&m_network);
        LocalNotifications::setInstance(&m_notifications);
        SoundPlayer::setInstance(&m_sound);
        Transition::setDurationScale(0);
        // The simulator is told that today is kNow's date, so the flights it serves line up with
        // the fixed clock; on failure its error text is reported.
        QVERIFY2(m_sim.start({QStringLiteral("--today"), kNow.date().toString(Qt::ISODate)}),
                 qPrintable(m_sim.errorString()));
        m_sim.useForMainService();
        // The frame and driver are built once and shared by all tests; init resets the state
        // around them.
        startFrame();
    }

    void cleanupTestCase()
    {
        // The driver goes first because it was given the frame that m_root was built on.
        m_driver.reset();
        m_root.reset();
        PersistenceLayer::shared().close();
        Clock::setInstance(nullptr);
        NetworkStatus::setInstance(nullptr);
        LocalNotifications::setInstance(nullptr);
        SoundPlayer::setInstance(nullptr);
    }

    void init()
    {
        // Resetting the simulator drops the failures set with setFailure in an earlier test.
        QVERIFY(m_sim.reset());
        m_clock.set(kNow);
        m_network.setStatus(NetworkStatus::ReachableViaWiFi);
        m_sound.clear();
        m_notifications.clear();
        AppGlobals::instance().reset();
        // Each run synchronises flight QV1234 of type 1 at leg 0 unless a test changes it.
        AppGlobals::instance().setCurrentFlightNo(QStringLiteral("QV1234"));
        AppGlobals::instance().setCurrentFlightType(1);
        AppGlobals::instance().setCurrentLegIndex(0);
        answerAlerts();
        AlertHook::clearLog();
        QMutexLocker lock(&m_mutex);
        m_steps.clear();
        // Zero means the steps take no monotonic time unless a test sets a duration.
        m_stepMs = 0;
    }

    void cleanup() { answerAlerts(); }

    void fullSynchronisation()
    {
        QList<QPair<int, int>> progress;
        QString firstLog;
        // After each step, records the progress screen's current and next percentages, and keeps
        // step 1's detail log.
        connect(m_driver.get(), &SyncDriver::stepFinished, this, [&](int step) {
            vakoLoadingVC *loading = m_driver->loadingScreen();
            QVERIFY(loading);
            progress.append({int(loading->currentPercentage()), int(loading->nextPercentage())});
            if (step == 1)
                firstLog = loading->txtDetail()->toPlainText();
        });
        QSignalSpy finished(m_driver.get(), &SyncDriver::synchronisationFinished);

        m_driver->showLoading(QStringLiteral("Loading..."), 0, 0);
        QVERIFY(AlertHook::shownLog().isEmpty());
        vakoLoadingVC *loading = m_driver->loadingScreen();
        QVERIFY(loading);
        QCOMPARE(m_root->topViewController(), loading);
        QCOMPARE(loading->txtDetail()->toPlainText(), QStringLiteral("Loading..."));
        // While a run is under way, bgSyncLocked is set and syncFltNo names the flight being
        // synchronised.
        QVERIFY(m_driver->bgSyncLocked());
        QCOMPARE(m_driver->syncFltNo(), QStringLiteral("QV1234"));

        // A second request while it runs is refused.
        m_driver->showLoading(QStringLiteral("Loading..."), 0, 0);
        QTRY_VERIFY(AlertHook::topAlert());
        QCOMPARE(AlertHook::topAlert()->title(), QStringLiteral("航班正在同步"));
        QCOMPARE(AlertHook::topAlert()->message(), QStringLiteral("后台进程正在同步QV1234中，\n请稍后再尝试..."));
        answerAlerts();

        QVERIFY(finished.wait(120000));
        // Disconnects the handler, because it captures locals of this test.
        disconnect(m_driver.get(), &SyncDriver::stepFinished, this, nullptr);

        {
            QMutexLocker lock(&m_mutex);
            // Exactly ten steps arrive, numbered 1 to 10 in order, and each one is reported from a
            // worker thread.
            QCOMPARE(m_steps.size(), 10);
            for (int i = 0; i < 10; ++i) {
                QCOMPARE(m_steps.at(i).step, i + 1);
                QVERIFY2(m_steps.at(i).offUiThread, qPrintable(QString::number(i + 1)));
            }
        }
        // Step 1 goes from 0 to 10, step 2 from 10 to 20, and step 3 from 20 to 100; after step 4
        // the figure falls back to 65 and then climbs by 5 per step, up to 95→100.
        const QList<QPair<int, int>> expected{{0, 10},  {10, 20}, {20, 100}, {65, 70}, {70, 75},
                                              {75, 80}, {80, 85}, {85, 90},  {90, 95}, {95, 100}};
        QCOMPARE(progress, expected);
        QVERIFY2(firstLog.contains(QStringLiteral("删除历史数据...")), qPrintable(firstLog));

        QCOMPARE(m_sound.played(), QStringList{"syncOK.wav"});
        // The last update time is the fixed clock's time in seconds with "%f": the epoch
        // milliseconds of kNow divided by 1000.0, printed with six decimals.
        QCOMPARE(Config::GetLastUpdate(), QString::asprintf("%f", kNow.toMSecsSinceEpoch() / 1000.0));
        QCOMPARE(AppGlobals::instance().currentFlightNo(), QStringLiteral("QV1234"));
        QVERIFY(!m_driver->bgSyncLocked());
        // At the end the store facade is released, and the completed-download count is 1.
        QVERIFY(!m_driver->dbm());
        QCOMPARE(m_driver->mDownloadsCompleted(), 1);
        // The duration is at least one second, though the fixed clock did not move during this
        // run.
        QVERIFY(AppGlobals::instance().lastSyncSeconds() >= 1);
        // Back on the flight home.
        QCOMPARE(m_root->topViewController(), m_frame);
        QCOMPARE(m_frame->subMenuTabCntlr()->selectedIndex(), 1);

        const QList<LocalNotification> reminders = m_notifications.scheduledLocalNotifications();
        QCOMPARE(reminders.size(), 2);
        QCOMPARE(reminders.at(0).alertAction, QStringLiteral("同步最新信息"));
        // The first reminder fires at 08:05, 15 minutes before departure; 06:00 to 08:05 gives the
        // "2 hours 5 minutes" since the last sync in the text.
        QCOMPARE(reminders.at(0).alertBody, QStringLiteral("QV1234 还有15分钟起飞，上次同步是2小时5分钟前，再过去看看。"));
        QCOMPARE(reminders.at(0).fireDate, QDateTime(kNow.date(), QTime(8, 5)));
        // The first reminder carries badge number -1; the second has no badge number at all.
        QCOMPARE(reminders.at(0).applicationIconBadgeNumber, qint64(-1));
        QCOMPARE(reminders.at(1).alertAction, QStringLiteral("提交上传信息"));
        QCOMPARE(reminders.at(1).alertBody, QStringLiteral("QV1234 已经到港，是否还有信息需要上传？过去看看。"));
        QCOMPARE(reminders.at(1).fireDate, QDateTime(kNow.date(), QTime(10, 50)));
        QVERIFY(!reminders.at(1).hasBadgeNumber);
        QVERIFY(AlertHook::topAlert() == nullptr);
    }

    // The duration is the whole run's: ten steps of 0.9 s each took 9 seconds, though none took one.
    void durationOfTheWholeRun()
    {
        // Ten steps of 900 ms move the clock 9000 ms, so the run lasts 9 seconds.
        m_stepMs = 900;
        QSignalSpy finished(m_driver.get(), &SyncDriver::synchronisationFinished);
        m_driver->showLoading(QStringLiteral("Loading..."), 0, 0);
        QVERIFY(finished.wait(120000));
        QCOMPARE(AppGlobals::instance().lastSyncSeconds(), 9);
    }

    // A step's warning (no upgrade prices) comes back with the step and shows as an alert; the run goes on.
    void stepWarningShownAsAlert()
    {
        // With no upgrade prices, the step sends back one warning alert with a single button, and
        // the run still finishes.
        QVERIFY(m_sim.setFailure(QStringLiteral("GetUpgPrices"), QStringLiteral("nodata")));
        QSignalSpy finished(m_driver.get(), &SyncDriver::synchronisationFinished);
        m_driver->showLoading(QStringLiteral("Loading..."), 0, 0);
        QVERIFY(finished.wait(120000));
        QCOMPARE(AlertHook::shownLog().size(), 1);
        QCOMPARE(AlertHook::shownLog().first().title, QStringLiteral("提示"));
        QCOMPARE(AlertHook::shownLog().first().message, QStringLiteral("网络异常升舱价格获取失败！\n请重新下载数据"));
        QCOMPARE(AlertHook::shownLog().first().buttons, QStringList{QStringLiteral("确定")});
    }

    // Cancel only closes the screen: the run goes on to its end, keeps its guard and its store
    // facade even when another screen reports a failed check meanwhile, and then shows the flight
    // home and replaces the earlier reminders.
    void cancelWhileRunning()
    {
        // A delayed seat-view reply keeps the run going long enough for Cancel to land while it is
        // under way.
        QVERIFY(m_sim.setFailure(QStringLiteral("GetSeatView"), QStringLiteral("delay:2")));
        const int cancelsBefore = m_notifications.cancelCount();
        QSignalSpy finished(m_driver.get(), &SyncDriver::synchronisationFinished);
        QSignalSpy steps(m_driver.get(), &SyncDriver::stepFinished);

        m_driver->showLoading(QStringLiteral("Loading..."), 0, 0);
        QVERIFY(steps.wait(30000));
        m_driver->loadingScreen()->btnCancel()->click();
        // Cancel brings the frame back to the top while the driver keeps running.
        QCOMPARE(m_root->topViewController(), m_frame);
        QVERIFY(m_driver->isRunning());
        // Cleared here, yet after the end the current flight is QV1234 again.
        AppGlobals::instance().setCurrentFlightNo(QString());

        // A failure reported from elsewhere shows the error alert but leaves the lock and the
        // store facade in place.
        m_driver->downLoadFailed(QStringLiteral("连接服务器失败"));
        QTRY_VERIFY(AlertHook::topAlert());
        QCOMPARE(AlertHook::topAlert()->title(), QStringLiteral("同步航班数据出错"));
        answerAlerts();
        QVERIFY(m_driver->bgSyncLocked());
        const std::shared_ptr<DataManager> dbm = m_driver->dbm();
        QVERIFY(dbm);
        // The driver and this local copy both hold the facade, so the count is at least 2.
        QCOMPARE(dbm.use_count() >= 2, true);

        m_driver->showLoading(QStringLiteral("Loading..."), 0, 0);
        QTRY_VERIFY(AlertHook::topAlert());
        QCOMPARE(AlertHook::topAlert()->title(), QStringLiteral("航班正在同步"));
        answerAlerts();

        QVERIFY(finished.wait(120000));
        QCOMPARE(AppGlobals::instance().currentFlightNo(), QStringLiteral("QV1234"));
        QCOMPARE(m_frame->subMenuTabCntlr()->selectedIndex(), 1);
        QVERIFY(!m_driver->bgSyncLocked());
        // The earlier reminders are cancelled once and two new ones are scheduled.
        QCOMPARE(m_notifications.cancelCount(), cancelsBefore + 1);
        QCOMPARE(m_notifications.scheduledLocalNotifications().size(), 2);
        QMutexLocker lock(&m_mutex);
        // All ten steps ran despite the Cancel.
        QCOMPARE(m_steps.size(), 10);
    }

    void refusedBeforeTheStart_data()
    {
        QTest::addColumn<QString>("flightNo");
        QTest::addColumn<int>("network");
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QString>("message");
        // Rows cover no network, a flight the simulator does not know, a badly formed number, a
        // failed reply and a server error, whose text appears as "ERR:Boom".
        QTest::newRow("no network") << "QV1234" << 0 << "" << "网络连接失败！";
        QTest::newRow("unknown flight") << "QV4321" << 2 << "" << "无此航班资料";
        QTest::newRow("wrong number") << "QV51A" << 2 << "" << "航班号输入有误";
        QTest::newRow("no reply") << "QV1234" << 2 << "http500" << "连接服务器失败";
        QTest::newRow("server error") << "QV1234" << 2 << "err:Boom" << "服务器内部执行出错\n\nERR:Boom";
    }

    void refusedBeforeTheStart()
    {
        QFETCH(QString, flightNo);
        QFETCH(int, network);
        QFETCH(QString, failure);
        QFETCH(QString, message);
        m_network.setStatus(network);
        // The failure is set on the flight lookup that runs before the first step.
        if (!failure.isEmpty())
            QVERIFY(m_sim.setFailure(QStringLiteral("GetFlightInfoSmap"), failure));
        AppGlobals::instance().setCurrentFlightNo(flightNo);
        m_driver->showLoading(QStringLiteral("Loading..."), 0, 0);
        QTRY_VERIFY(AlertHook::topAlert());
        QCOMPARE(AlertHook::topAlert()->title(), QStringLiteral("同步航班数据出错"));
        QCOMPARE(AlertHook::topAlert()->message(), message);
        QCOMPARE(AlertHook::topAlert()->buttonTitles(), QStringList{"知道了"});
        // A refusal starts nothing: no lock, no facade, no run, and the frame stays on top.
        QVERIFY(!m_driver->bgSyncLocked());
        QVERIFY(!m_driver->dbm());
        QVERIFY(!m_driver->isRunning());
        QCOMPARE(m_root->topViewController(), m_frame);
    }

    // A store file that is not a database: the synchronisation stops after its first step, which
    // touched nothing, and the crew is pointed to the store reset; no file of the home changes.
    void damagedStoreStopsAtTheFirstStep()
    {
        // The store is closed before its file is replaced with garbage.
        PersistenceLayer::shared().close();
        const QString store = EntityObject::DataBasePath();
        QFile::remove(store);
        // 64 KiB of bytes from a fixed seed, so every run writes the same garbage.
        QByteArray garbage(64 * 1024, Qt::Uninitialized);
        QRandomGenerator gen(13);
        for (char &c : garbage)
            c = char(gen.bounded(256));
        {
            QFile f(store);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(garbage);
        }
        ServiceSettings::deviceSN(); // made and stored on first use: before the snapshot, whatever ran earlier
        // Snapshot of every home file, compared after the run to show nothing was written.
        const QMap<QString, QByteArray> before = homeFiles();
        const QStringList played = m_sound.played();
        QSignalSpy steps(m_driver.get(), &SyncDriver::stepFinished);

        m_driver->showLoading(QStringLiteral("Loading..."), 0, 0);
        QTRY_VERIFY_WITH_TIMEOUT(AlertHook::topAlert(), 30000);
        QCOMPARE(AlertHook::topAlert()->title(), QStringLiteral("同步航班数据出错"));
        QCOMPARE(
            AlertHook::topAlert()->message(),
            QStringLiteral("本地数据库已损坏，航班资料无法保存。\n请在「系统设置」中点「重置数据库」后重新同步。"));
        // Only step 1 finishes, yet the completed-download count still becomes 1 and no sound
        // plays.
        QCOMPARE(steps.size(), 1);
        QVERIFY(!m_driver->isRunning());
        QVERIFY(!m_driver->bgSyncLocked());
        QCOMPARE(m_driver->mDownloadsCompleted(), 1);
        QCOMPARE(m_root->topViewController(), m_frame);
        QCOMPARE(m_sound.played(), played);
        // The store is closed before the comparison, so the files are compared after it lets go of
        // them.
        PersistenceLayer::shared().close();
        QCOMPARE(homeFiles(), before);
        // Deletes the damaged file; the check also shows it was still in place.
        QVERIFY(QFile::remove(store));
    }

private:
    // Every file of the home by its path inside it, with its bytes.
    QMap<QString, QByteArray> homeFiles() const
    {
        QMap<QString, QByteArray> files;
        // Hidden files and subdirectories are included; a file that fails to open is left out of
        // the map.
        QDirIterator it(m_home.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile f(it.next());
            if (f.open(QIODevice::ReadOnly))
                files.insert(QDir(m_home.path()).relativeFilePath(f.fileName()), f.readAll());
        }
        return files;
    }

    QTemporaryDir m_home;
    // Starts at kNow; init sets it back to kNow before each test.
    FixedClock m_clock{kNow};
    // How long each step takes by the monotonic clock; set before a run starts its workers.
    qint64 m_stepMs = 0;
    FakeNetworkStatus m_network;
    FakeLocalNotifications m_notifications;
    FakeSoundPlayer m_sound;
    SimProcess m_sim;
    vakoMainFrameVC *m_frame = nullptr;
    std::unique_ptr<NavigationController> m_root;
    std::unique_ptr<SyncDriver> m_driver;
    // Guards m_steps, which worker threads append to, and the clock advance made in the step
    // observer.
    QMutex m_mutex;
    QList<StepSeen> m_steps;
};

QTEST_MAIN(tst_SyncDriver)
#include "tst_syncdriver.moc"
