#include "tools/vako-screens/ScreenCatalog.h"

#include "shell/app/AppScreens.h"
#include "shell/frame/vakoMainFrameVC.h"

#include "platform/AppPaths.h"
#include "platform/ui/AlertHook.h"
#include "platform/ui/AppWindow.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/Transition.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/ViewController.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextStream>

#include <cstdio>
#include <unistd.h>

namespace {
// Lets layouts, polishing and deferred deletions settle.
void settle(int ms = 60)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
}
} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The portal's web engine cannot sandbox itself under root; the tool renders local pages only.
    if (::geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    // As in the application: the portal's web engine, loaded later, shares its GL contexts with the window.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QStringList args = app.arguments();
    args.removeFirst();
    QTextStream err(stderr);
    // --home DIR keeps the app home (and the flights synchronised into it) in DIR instead of a temporary folder.
    QString homeDir;
    if (args.size() >= 2 && args.first() == QLatin1String("--home")) {
        args.removeFirst();
        homeDir = args.takeFirst();
    }
    if (args.isEmpty() || args.first().startsWith(QLatin1Char('-'))) {
        err << "usage: vako-screens [--home DIR] OUT_DIR [SCREEN...]\nscreens:";
        for (const ScreenEntry &e : screenCatalog())
            err << ' ' << e.name;
        err << '\n';
        return 2;
    }
    const QString outDir = args.takeFirst();
    if (!QDir().mkpath(outDir)) {
        err << "cannot create " << outDir << '\n';
        return 1;
    }
    // Screens read and write settings: keep them away from the user's own home.
    QTemporaryDir home;
    if (!homeDir.isEmpty() && !QDir().mkpath(homeDir)) {
        err << "cannot create " << homeDir << '\n';
        return 1;
    }
    AppPaths::setHome(homeDir.isEmpty() ? home.path() : QDir(homeDir).absolutePath());
    // The flight screens' data comes from the simulator built beside this tool.
    if (qEnvironmentVariableIsEmpty("VAKO_SIM"))
        qputenv("VAKO_SIM", VAKO_SIM_PATH);
    Transition::setDurationScale(0);
    registerAppScreens();

    int written = 0;
    for (const ScreenEntry &entry : screenCatalog()) {
        if (!args.isEmpty() && !args.contains(entry.name))
            continue;
        // As in the application: the main frame at the root, screens as its tabs or pushed over it.
        AppWindow window;
        window.resize(ViewController::logicalSize());
        auto *frame = new vakoMainFrameVC;
        auto *nav = new NavigationController(frame);
        nav->setNavigationBarHidden(true);
        window.setRootViewController(nav);
        window.makeKeyAndVisible();
        settle();
        ViewController *screen = entry.make();
        if (screen && entry.overFrame) {
            nav->pushViewController(screen, false);
        } else if (screen) {
            TabBarController *tabs = frame->subMenuTabCntlr();
            QList<ViewController *> list = tabs->viewControllers();
            list.append(screen);
            tabs->setViewControllers(list);
            tabs->setSelectedIndex(int(list.size()) - 1);
        }
        settle();
        if (entry.prepare)
            entry.prepare(screen ? screen : frame);
        settle(150);
        const QString file = QDir(outDir).filePath(entry.name + QStringLiteral(".png"));
        if (!window.grab().save(file)) {
            err << "cannot write " << file << '\n';
            return 1;
        }
        ++written;
        // Nothing shown for one screen may leak into the next.
        ProgressHUD::dismiss();
        while (UIAlertView *alert = AlertHook::topAlert())
            alert->dismissWithClickedButtonIndex(qMax(0, alert->cancelButtonIndex()), false);
        window.setRootViewController(nullptr);
        delete nav;
        settle();
    }
    err << written << " screen(s) written to " << outDir << '\n';
    return written > 0 ? 0 : 1;
}
