#pragma once

#include "shell/frame/vakoMainFrameVC.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/UIAlertView.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>

#include <memory>

class AppWindow;
class vakoFlightModeVC;
struct LocalNotification;

// The application delegate: builds the window with the root stack (the main frame beneath the
// connection-mode screen), carries out a pending store reset, installs the URL cache, holds the flag that
// keeps a second synchronisation from starting, and answers fired reminders.
class vakoAppDelegate : public QObject, public UIAlertViewDelegate
{
    Q_OBJECT

public:
    explicit vakoAppDelegate(QObject *parent = nullptr);
    ~vakoAppDelegate() override;

    // The delegate of the running application; nullptr when none exists.
    static vakoAppDelegate *sharedDelegate();
    // The process entry: starts the UI run loop with a delegate and returns its result.
    static int UIApplicationMain(int argc, char **argv);

    // application:didFinishLaunchingWithOptions:
    bool didFinishLaunchingWithOptions(const QVariantMap &launchOptions = {});
    // Deletes the store file when the settings asked for it ("settings_reset_enabled") and tells the crew.
    void resetDatabase();
    // application:didReceiveLocalNotification:
    void didReceiveLocalNotification(const LocalNotification &notification);
    // The version-update alert: "立即更新" opens the product web site.
    void alertViewClickedButtonAtIndex(UIAlertView *alertView, int buttonIndex) override;

    void applicationWillResignActive() {}
    void applicationDidEnterBackground() {}
    void applicationWillEnterForeground() {}
    void applicationDidBecomeActive() {}
    void applicationWillTerminate() {}

    AppWindow *window() const { return m_window.get(); }
    NavigationController *navController() const { return m_navController; }
    // The main frame at the bottom of the root stack.
    vakoMainFrameVC *mainFrame() const { return m_mainFrame; }

    // YES while a flight synchronisation runs, and the flight it synchronises: the process-wide state's
    // values (AppGlobals), which the synchronisation driver reads and writes too.
    bool bgSyncLocked() const;
    void setBgSyncLocked(bool locked);
    QString syncFltNo() const;
    void setSyncFltNo(const QString &flightNo);

    // Host name of the product web site that the version-update alert names and opens.
    static QString productSiteHost();

private:
    std::unique_ptr<AppWindow> m_window;
    QPointer<NavigationController> m_navController;
    QPointer<vakoMainFrameVC> m_mainFrame;
};
