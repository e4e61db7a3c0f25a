/*
 * Puts one catalog screen into a fresh window the way the application hosts it, hands the settled
 * window to the caller's look callback, and then takes everything down again. Between steps it
 * pumps the Qt event loop for a while, so queued layout and paint work runs before the next step.
 */
#include "tools/vako-screens/ScreenShow.h"

#include "shell/frame/vakoMainFrameVC.h"

#include "platform/ui/AlertHook.h"
#include "platform/ui/AppWindow.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/ViewController.h"

#include <QApplication>
#include <QElapsedTimer>

// Runs queued events in slices of at most 10 ms until ms has passed; with ms of 0 or less it
// returns at once.
void settleEvents(int ms)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
}

void showScreen(const ScreenEntry &entry, const std::function<void(QWidget *window)> &look, double pace)
{
    // Waits are scaled by pace but never drop below 1 ms, so pace 0.5 turns the 150 ms wait into
    // 75 ms and pace 0 still gives 1 ms.
    const auto settle = [pace](int ms) { settleEvents(qMax(1, int(ms * pace))); };
    AppWindow window;
    window.resize(ViewController::logicalSize());
    auto *frame = new vakoMainFrameVC;
    auto *nav = new NavigationController(frame);
    nav->setNavigationBarHidden(true);
    window.setRootViewController(nav);
    window.makeKeyAndVisible();
    settle(60);
    ViewController *screen = entry.make();
    // An overFrame screen is pushed over the frame without animation. Any other screen becomes a
    // new last tab and is selected, so with 3 tabs it lands at index 3. A null screen leaves the
    // frame on its own, and prepare then receives the frame.
    if (screen && entry.overFrame) {
        nav->pushViewController(screen, false);
    } else if (screen) {
        TabBarController *tabs = frame->subMenuTabCntlr();
        QList<ViewController *> list = tabs->viewControllers();
        list.append(screen);
        tabs->setViewControllers(list);
        tabs->setSelectedIndex(int(list.size()) - 1);
    }
    settle(60);
    if (entry.prepare)
        entry.prepare(screen ? screen : frame);
    settle(150);
    look(&window);
    ProgressHUD::dismiss();
    // Alerts are closed from the top down with their cancel button, or with button 0 when
    // cancelButtonIndex is negative.
    while (UIAlertView *alert = AlertHook::topAlert())
        alert->dismissWithClickedButtonIndex(qMax(0, alert->cancelButtonIndex()), false);
    window.setRootViewController(nullptr);
    delete nav;
    settle(60);
}
