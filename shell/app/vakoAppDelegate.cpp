/*
 * Starts the process: UIApplicationMain builds the application, reads paths and the camera source
 * from the arguments, and runs didFinishLaunchingWithOptions before entering the event loop.
 * Launch builds the window and a two-screen stack, runs a requested store reset, installs the URL
 * cache and registers the reminder callback. Fired reminders are matched by their alert action
 * text to one of three alerts; the button callbacks reach the main frame only through a guarded
 * pointer to the navigation controller. The sync lock and flight number live in AppGlobals and are
 * only forwarded here.
 */
#include "shell/app/vakoAppDelegate.h"

#include "shell/app/AppScreens.h"

#include "store/AppGlobals.h"
#include "platform/seams/CameraBarcodeSource.h"
#include "platform/AppPaths.h"
#include "platform/Logging.h"
#include "platform/MemoryPolicy.h"
#include "shell/app/URLCache.h"
#include "platform/UserDefaults.h"
#include "store/core/EntityObject.h"
#include "store/core/PersistenceLayer.h"
#include "shell/frame/vakoMainFrameVC.h"
#include "shell/mode/vakoFlightModeVC.h"
#include "platform/seams/LocalNotifications.h"
#include "platform/seams/NetworkStatus.h"
#include "platform/seams/UrlOpener.h"
#include "sync/soap/ServiceSettings.h"
#include "platform/ui/AppWindow.h"
#include "platform/ui/NavigationController.h"
#include "platform/widgets/UIAlertViewBlock.h"

#include <QApplication>
#include <QUrl>

#include <exception>

namespace
{

// The most recently constructed delegate; the destructor clears it only while it still points at
// that object.
vakoAppDelegate *g_shared = nullptr;

// UserDefaults flag that asks resetDatabase to delete the store on the next launch.
const QString kResetKey = QStringLiteral("settings_reset_enabled");
// 4 MiB (4194304 bytes) of memory and 32 MiB of disk for the shared URL cache.
constexpr qint64 kMemoryCacheBytes = 4 * 1024 * 1024;
constexpr qint64 kDiskCacheBytes = 32 * 1024 * 1024;

// Gives the main frame only while it is the top screen; with the mode screen on top, or the
// controller gone, it returns nullptr and the alert buttons do nothing.
vakoMainFrameVC *mainFrameOnTop(NavigationController *nav)
{
    return nav ? qobject_cast<vakoMainFrameVC *>(nav->topViewController()) : nullptr;
}

} // namespace

vakoAppDelegate::vakoAppDelegate(QObject *parent) : QObject(parent)
{
    g_shared = this;
}

// The reminder callback captures this, so it is removed before the object goes away.
vakoAppDelegate::~vakoAppDelegate()
{
    LocalNotifications::instance()->setDelegate({});
    if (g_shared == this)
        g_shared = nullptr;
}

vakoAppDelegate *vakoAppDelegate::sharedDelegate()
{
    return g_shared;
}

int vakoAppDelegate::UIApplicationMain(int argc, char **argv)
{
    // The portal's web engine shares its GL contexts with the window; set before the application exists.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral(VAKO_BUNDLE_NAME));
    AppPaths::initFromArguments(QApplication::arguments());
    CameraBarcodeSource::installDefault(QApplication::arguments());
    // The delegate lives on this function's stack, so it lasts until the event loop returns.
    vakoAppDelegate delegate;
    delegate.didFinishLaunchingWithOptions();
    return QApplication::exec();
}

bool vakoAppDelegate::didFinishLaunchingWithOptions(const QVariantMap &)
{
    MemoryPolicy::apply();
    // Reminders that fire later are passed to didReceiveLocalNotification.
    LocalNotifications::instance()->setDelegate(
        [this](const LocalNotification &notification) { didReceiveLocalNotification(notification); });

    m_window = std::make_unique<AppWindow>();
    m_window->setWindowTitle(QStringLiteral(VAKO_BUNDLE_NAME));
    // The screen of the device the layouts are made for.
    m_window->setFixedSize(ViewController::logicalSize());

    // Screens are registered before any view controller is created.
    registerAppScreens();
    // The desktop is laid out as a pad.
    auto *modeScreen = new vakoFlightModeVC(QStringLiteral("ConnectionModes_iPad"));
    m_mainFrame = new vakoMainFrameVC(QStringLiteral("MainFrameView_iPad"));
    m_navController = new NavigationController(m_mainFrame, this);
    // The mode screen comes last in the list, so it is on top with the main frame beneath it.
    m_navController->setViewControllers({m_mainFrame.data(), modeScreen}, false);
    m_navController->setNavigationBarHidden(true);
    m_window->setRootViewController(m_navController);

    // Runs after the window has its root controller but before it becomes visible.
    resetDatabase();
    URLCache::setSharedURLCache(
        std::make_unique<URLCache>(kMemoryCacheBytes, kDiskCacheBytes, QStringLiteral("nsurlcache")));
    // Every launch begins with synchronisation unlocked.
    setBgSyncLocked(false);
    m_window->makeKeyAndVisible();
    return true;
}

void vakoAppDelegate::resetDatabase()
{
    UserDefaults &defaults = UserDefaults::standardUserDefaults();
    // A missing key reads as false, so nothing happens unless the flag was set.
    if (!defaults.boolForKey(kResetKey))
        return;
    // Failures are only logged; either way the crew is told and the flag is cleared, so each
    // request leads to exactly one attempt.
    try {
        // Screens showing what the store held hear of it and show it no more.
        if (!PersistenceLayer::shared().removeDatabaseFile(EntityObject::DataBasePath()))
            qCWarning(lcShell) << "the store file could not be deleted";
    } catch (const std::exception &e) {
        qCWarning(lcShell) << "reset failed" << e.what();
    }
    UIAlertView::showAlert(QStringLiteral("系统已完成重置"),
                           QStringLiteral("Vako系统完成重置，所有航班历史数据已被清除！"), QStringLiteral("知道了"));
    defaults.removeObjectForKey(kResetKey);
    defaults.synchronize();
}

// Dispatches on the alert action text; an action matching none of the three is ignored.
void vakoAppDelegate::didReceiveLocalNotification(const LocalNotification &notification)
{
    const QString action = notification.alertAction;
    // Guarded copy for the callbacks: if the controller has been destroyed by the time a button is
    // tapped, it reads as null.
    QPointer<NavigationController> nav = m_navController;
    if (action == QStringLiteral("同步最新信息")) {
        auto *alert = new UIAlertViewBlock(QStringLiteral("更新提示"), notification.alertBody,
                                           [nav](int index) {
                                               // Index 1 is the single extra button after the
                                               // cancel button; cancelling does nothing.
                                               if (index != 1)
                                                   return;
                                               if (vakoMainFrameVC *frame = mainFrameOnTop(nav))
                                                   frame->showLoading(QStringLiteral("Loading..."), 0, 0);
                                           },
                                           QStringLiteral("等一下"), {QStringLiteral("现在更新")});
        alert->show();
    } else if (action == QStringLiteral("提交上传信息")) {
        auto *alert = new UIAlertViewBlock(QStringLiteral("到站提示"), notification.alertBody,
                                           [nav](int index) {
                                               if (index != 1)
                                                   return;
                                               if (vakoMainFrameVC *frame = mainFrameOnTop(nav))
                                                   frame->switchView(22);
                                           },
                                           QStringLiteral("等一下"), {QStringLiteral("提交上传")});
        alert->show();
    } else if (action == QStringLiteral("Vako版本更新")) {
        const QString host = productSiteHost();
        // Without WiFi the alert keeps only its cancel button and has no delegate, so
        // alertViewClickedButtonAtIndex never hears of it.
        auto *alert = new UIAlertView(QStringLiteral("Vako有新版本了！"),
                                      QStringLiteral("请使用WiFi访问Vako网站 %1 更新客户端。").arg(host), nullptr,
                                      QStringLiteral("待会去"));
        // Only on WiFi is the offer to update now added, with this object as the delegate handling
        // the tap.
        if (NetworkStatus::instance()->currentReachabilityStatus() == NetworkStatus::ReachableViaWiFi) {
            alert->setMessage(QStringLiteral("现在就访问Vako网站 %1 更新吗？").arg(host));
            alert->addButtonWithTitle(QStringLiteral("立即更新"));
            alert->setDelegate(this);
        }
        alert->show();
    }
}

void vakoAppDelegate::alertViewClickedButtonAtIndex(UIAlertView *, int buttonIndex)
{
    // Only the version alert has this delegate; button 1 is the "立即更新" added on WiFi.
    if (buttonIndex == 1)
        UrlOpener::instance()->openURL(QUrl(QStringLiteral("http://%1/").arg(productSiteHost())));
}

// These four accessors only forward to AppGlobals, which the synchronisation driver shares.
bool vakoAppDelegate::bgSyncLocked() const
{
    return AppGlobals::instance().bgSyncLocked();
}

void vakoAppDelegate::setBgSyncLocked(bool locked)
{
    AppGlobals::instance().setBgSyncLocked(locked);
}

QString vakoAppDelegate::syncFltNo() const
{
    return AppGlobals::instance().syncFltNo();
}

void vakoAppDelegate::setSyncFltNo(const QString &flightNo)
{
    AppGlobals::instance().setSyncFltNo(flightNo);
}

QString vakoAppDelegate::productSiteHost()
{
    // The product site lives on the airline's web host, the one the web service is reached at.
    const QString host = QUrl(ServiceSettings::baseUrl()).host();
    // A base URL without a host (empty or relative) falls back to the default service URL.
    return host.isEmpty() ? QUrl(ServiceSettings::defaultBaseUrl()).host() : host;
}
