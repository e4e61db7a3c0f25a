/*
 * Runs a flight synchronisation as kStepCount download steps, one after another, each on its own
 * thread. showLoading checks the guard, the connection and the flight, shows the progress screen
 * and starts step 1. Each worker calls DownloadLite and queues its hand-back to this object's
 * thread, where downLoadIsFinished waits for the thread, updates the progress and then starts the
 * next step or ends the run. The guard and the flight number live in AppGlobals, shared with the
 * workers and other screens, while m_running and m_dbm mark the run in this object.
 */
#include "shell/sync/SyncDriver.h"

#include "shell/sync/SyncReminders.h"
#include "shell/sync/vakoLoadingVC.h"

#include "sync/DataManager.h"
#include "platform/frame/MainFrameServices.h"
#include "platform/Clock.h"
#include "platform/Logging.h"
#include "platform/seams/LocalNotifications.h"
#include "platform/seams/SoundPlayer.h"
#include "store/AppGlobals.h"
#include "store/Config.h"
#include "store/records/FlightEntity.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/UIAlertView.h"

#include <QThread>

SyncDriver::SyncDriver(ViewController *mainFrame, MainFrameServices *services, QObject *parent)
    : QObject(parent), m_mainFrame(mainFrame), m_services(services)
{
}

SyncDriver::~SyncDriver()
{
    // Waiting keeps a step thread, which uses this object, from running on after the object is
    // destroyed.
    if (m_worker)
        m_worker->wait();
}

bool SyncDriver::bgSyncLocked() const
{
    return AppGlobals::instance().bgSyncLocked();
}

void SyncDriver::setBgSyncLocked(bool locked)
{
    AppGlobals::instance().setBgSyncLocked(locked);
}

QString SyncDriver::syncFltNo() const
{
    return AppGlobals::instance().syncFltNo();
}

void SyncDriver::setSyncFltNo(const QString &flightNo)
{
    AppGlobals::instance().setSyncFltNo(flightNo);
}

void SyncDriver::showLoading(const QString &text, int completed, int sumCount)
{
    if (bgSyncLocked()) {
        UIAlertView::showAlert(QStringLiteral("航班正在同步"),
                               QStringLiteral("后台进程正在同步%1中，\n请稍后再尝试...").arg(syncFltNo()),
                               QStringLiteral("知道了"));
        return;
    }
    // The facade is made before the checks; downLoadFailed drops it again because no
    // synchronisation is running yet.
    m_dbm = std::make_shared<DataManager>();
    if (!m_services->checkConnection()) {
        downLoadFailed(QStringLiteral("网络连接失败！"));
        return;
    }
    const QString flightNo = AppGlobals::instance().currentFlightNo();
    const QString error = m_dbm->FlightErrorMessage(flightNo);
    if (!error.isNull()) {
        downLoadFailed(error);
        return;
    }
    // The guard is checked again after the connection and flight checks, and this time the method
    // returns without an alert.
    if (bgSyncLocked())
        return;

    auto *loading = new vakoLoadingVC(QStringLiteral("ActivityIndicator"));
    loading->setMainFrameDelegate(m_services);
    loading->reloadProcess(completed, sumCount);
    loading->setDetailText(text);
    // The progress screen goes on the main frame's navigation stack, or is owned by this object
    // when there is no stack.
    m_loading = loading;
    if (NavigationController *root = m_mainFrame ? m_mainFrame->navigationController() : nullptr)
        root->pushViewController(loading, true);
    else
        loading->setParent(this);

    setSyncFltNo(flightNo);
    setBgSyncLocked(true);
    m_running = true;
    // Steps are numbered from 1; the counter holds the step about to run.
    m_mDownloadsCompleted = 1;
    qCInfo(lcShell) << "synchronisation of" << flightNo << "started";
    startStep();
}

void SyncDriver::startStep()
{
    // Each worker holds the facade itself, so nothing can release it while a step runs.
    const std::shared_ptr<DataManager> dbm = m_dbm;
    const QString flightNo = syncFltNo();
    const int step = m_mDownloadsCompleted;
    // These copies fix each worker's facade, flight, step and observer, so later changes reach
    // only later steps.
    const std::function<void(int)> observer = m_stepObserver;
    QThread *worker = QThread::create([this, dbm, flightNo, step, observer] {
        // The worker sets the guard again, so it is held while the step runs.
        setBgSyncLocked(true);
        if (observer)
            observer(step);
        const SyncWarnings warnings = dbm->DownloadLite(flightNo, AppGlobals::instance().currentFlightType(), step);
        QMetaObject::invokeMethod(
            this,
            [this, warnings] {
                // What the step warned about (e.g. no upgrade prices) shows on the UI thread, without waiting.
                for (const SyncWarning &warning : warnings)
                    UIAlertView::showAlert(warning.title, warning.message, warning.button);
                downLoadIsFinished();
            },
            Qt::QueuedConnection);
    });
    worker->setObjectName(QStringLiteral("sync step %1").arg(step));
    connect(worker, &QThread::finished, worker, &QObject::deleteLater);
    m_worker = worker;
    worker->start();
}

void SyncDriver::downLoadIsFinished()
{
    // The worker has posted its hand-back; let its thread finish before the next one starts.
    if (m_worker)
        m_worker->wait();
    const int step = m_mDownloadsCompleted;
    NavigationController *root = m_mainFrame ? m_mainFrame->navigationController() : nullptr;
    // The progress is updated only while the progress screen is the visible one, or when there is
    // no navigation stack.
    if (m_loading && m_dbm && (!root || root->visibleViewController() == m_loading)) {
        m_loading->setDetailText(m_dbm->logMessage());
        m_loading->reloadProcess(m_mDownloadsCompleted, kStepCount);
    }
    ++m_mDownloadsCompleted;
    Q_EMIT stepFinished(step);
    if (m_dbm && m_dbm->StoreDamaged()) {
        stopForDamagedStore();
        return;
    }
    // With kStepCount at 3, steps 1, 2 and 3 run. After step 3 the counter reaches 4 and the
    // synchronisation ends.
    if (m_mDownloadsCompleted <= kStepCount) {
        startStep();
        return;
    }
    finishSynchronisation();
}

void SyncDriver::finishSynchronisation()
{
    // This local copy keeps the facade alive through the calls below after m_dbm is reset.
    const std::shared_ptr<DataManager> dbm = m_dbm;
    m_mDownloadsCompleted = 1;
    m_running = false;
    setBgSyncLocked(false);
    SoundPlayer::instance()->playSystemSound(QStringLiteral("syncOK"), QStringLiteral("wav"));
    Config::SaveLastUpdate();
    AppGlobals &globals = AppGlobals::instance();
    // The current flight number is set before scheduleReminders, which reads it.
    globals.setCurrentFlightNo(globals.currentFlightCode());
    if (dbm)
        dbm->ResetLog();
    m_services->popCurrentView();
    if (dbm)
        scheduleReminders(*dbm);
    m_dbm.reset();
    // syncFltNo still names the flight here, because nothing above clears it.
    qCInfo(lcShell) << "synchronisation of" << syncFltNo() << "finished";
    Q_EMIT synchronisationFinished();
}

void SyncDriver::stopForDamagedStore()
{
    // Nothing can be stored: the synchronisation ends here, the progress screen goes and the crew is told
    // where to reset the store. No last-update time, no current flight, no reminders.
    qCWarning(lcShell) << "synchronisation of" << syncFltNo() << "stopped: the store is damaged";
    m_mDownloadsCompleted = 1;
    m_running = false;
    NavigationController *root = m_mainFrame ? m_mainFrame->navigationController() : nullptr;
    // The screen is popped only when the progress screen is on top, so no other screen is removed.
    if (root && m_loading && root->topViewController() == m_loading)
        root->popViewControllerAnimated(false);
    // With m_running now false, downLoadFailed also releases the guard and drops the facade.
    downLoadFailed(DataManager::DamagedStoreMessage());
}

void SyncDriver::scheduleReminders(DataManager &dbm)
{
    AppGlobals &globals = AppGlobals::instance();
    const QList<_FlightEntity> legs = dbm.GetFlight1(globals.currentFlightNo(), globals.currentFlightType(), false);
    const int index = globals.currentLegIndex();
    // An index outside the legs leaves the existing notifications in place, because they are
    // cancelled only once a leg is found.
    if (index < 0 || index >= legs.size())
        return;
    const _FlightEntity &leg = legs.at(index);
    LocalNotifications *notifications = LocalNotifications::instance();
    notifications->cancelAllLocalNotifications();
    const QList<LocalNotification> reminders =
        SyncReminders::remindersFor(globals.currentFlightNo(), leg.expectStartTime, leg.expectEndTime,
                                    Config::GetLastUpdate(), Clock::currentDateTime());
    for (const LocalNotification &reminder : reminders)
        notifications->scheduleLocalNotification(reminder);
}

void SyncDriver::downLoadFailed(const QString &message)
{
    // A report made while a synchronisation runs (a server check of another screen) leaves that
    // synchronisation alone: it still owns its guard and its store facade.
    if (!m_running) {
        setBgSyncLocked(false);
        m_dbm.reset();
    }
    UIAlertView::showAlert(QStringLiteral("同步航班数据出错"), message, QStringLiteral("知道了"));
}
