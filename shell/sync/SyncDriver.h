#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class DataManager;
class MainFrameServices;
class QThread;
class ViewController;
class vakoLoadingVC;

// The main frame's synchronisation of one flight: refuses a second run, checks the network and the
// flight, shows the progress screen, runs the ten steps one after another, each on its own worker
// thread with the hand-back on the UI thread, and at the end plays the sound, records the last-update
// time, makes the flight current, returns to the flight home and schedules the leg's reminders.
// The main frame forwards showLoading and downLoadFailed here.
class SyncDriver : public QObject
{
    Q_OBJECT

public:
    static constexpr int kStepCount = 10;

    // mainFrame: the main frame as a screen (its root stack shows the progress screen) and as the
    // services the driver and the progress screen use. Both usually the same object.
    SyncDriver(ViewController *mainFrame, MainFrameServices *services, QObject *parent = nullptr);
    // Waits for a running step: its thread must not outlive the driver.
    ~SyncDriver() override;

    // Starts the synchronisation of the current flight.
    void showLoading(const QString &text, int completed, int sumCount);
    // Reports a failed start or server check. While a synchronisation runs, it keeps its guard and
    // its store facade; only the alert shows.
    void downLoadFailed(const QString &message);

    // The hand-back after each step (UI thread).
    void downLoadIsFinished();

    // YES while a synchronisation runs, and its flight: the process-wide state's values, shared with
    // the application delegate.
    bool bgSyncLocked() const;
    QString syncFltNo() const;
    // Whether steps have started and not yet finished.
    bool isRunning() const { return m_running; }
    int mDownloadsCompleted() const { return m_mDownloadsCompleted; }
    // The store facade of the running synchronisation; shared with its worker.
    std::shared_ptr<DataManager> dbm() const { return m_dbm; }
    vakoLoadingVC *loadingScreen() const { return m_loading; }

    // Called on the worker thread before each step (tests watch the threads with it).
    void setStepObserver(const std::function<void(int step)> &observer) { m_stepObserver = observer; }

Q_SIGNALS:
    // On the UI thread, after the hand-back of each step.
    void stepFinished(int step);
    // On the UI thread, once step 10 is done and the reminders are scheduled.
    void synchronisationFinished();

private:
    void setBgSyncLocked(bool locked);
    void setSyncFltNo(const QString &flightNo);
    void startStep();
    void finishSynchronisation();
    // Ends a synchronisation whose store cannot be read as a database.
    void stopForDamagedStore();
    void scheduleReminders(DataManager &dbm);

    ViewController *m_mainFrame;
    MainFrameServices *m_services;
    std::shared_ptr<DataManager> m_dbm;
    int m_mDownloadsCompleted = 1;
    bool m_running = false;
    QPointer<vakoLoadingVC> m_loading;
    QPointer<QThread> m_worker;
    std::function<void(int)> m_stepObserver;
};
