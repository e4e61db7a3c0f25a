#include "tools/vako-screens/ScreenCatalog.h"
#include "tools/vako-screens/ScreenShow.h"

#include "shell/app/AppScreens.h"

#include "platform/AppPaths.h"
#include "platform/ui/Transition.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTextStream>

#include <cstdio>
#include <unistd.h>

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
        const QString file = QDir(outDir).filePath(entry.name + QStringLiteral(".png"));
        bool saved = false;
        showScreen(entry, [&](QWidget *window) { saved = window->grab().save(file); });
        if (!saved) {
            err << "cannot write " << file << '\n';
            return 1;
        }
        ++written;
    }
    err << written << " screen(s) written to " << outDir << '\n';
    return written > 0 ? 0 : 1;
}
