// Start-up and memory of the application itself.
//
// Prints: start_ms (from exec of a fresh process to the first paint of the connection-mode screen,
// offscreen; median of several starts; goal < 150) and private_mb (private memory of a process that has
// synchronised QV987 from vako-sim and shows the main frame; goal < 60) with private_dirty_mb (the part
// of it the process wrote itself).
//
// The measured process is this executable started again with --child start|memory, so that exec,
// loading of the libraries and the application's own start all count.
#include "platform/AppPaths.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Transition.h"
#include "shell/app/vakoAppDelegate.h"
#include "shell/frame/vakoMainFrameVC.h"
#include "store/AppGlobals.h"
#include "tests/support/SimProcess.h"
#include "tests/support/SyncOnWorkers.h"

#include "bench/BenchSupport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

namespace
{

using namespace bench;

constexpr int kStarts = 9;

// The sum of the given smaps_rollup lines of this process, in MiB.
double rollupMb(const QList<QByteArray> &fields)
{
    QFile f(QStringLiteral("/proc/self/smaps_rollup"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    qint64 kb = 0;
    for (const QByteArray &line : f.readAll().split('\n')) {
        const QByteArray name = line.left(line.indexOf(':'));
        if (fields.contains(name))
            kb += line.mid(line.indexOf(':') + 1).trimmed().split(' ').value(0).toLongLong();
    }
    return double(kb) / 1024.0;
}

// Reports the first paint of a widget below the given one, then quits.
class FirstPaint : public QObject
{
public:
    explicit FirstPaint(QWidget *target) : m_target(target) {}
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *w = qobject_cast<QWidget *>(watched);
        if (!m_done && event->type() == QEvent::Paint && w && (w == m_target || m_target->isAncestorOf(w))) {
            m_done = true;
            std::printf("painted\n");
            std::fflush(stdout);
            QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
        }
        return false;
    }

private:
    QWidget *m_target;
    bool m_done = false;
};

int childStart(int argc, char **argv, const QString &home)
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    AppPaths::setHome(home);
    vakoAppDelegate delegate;
    delegate.didFinishLaunchingWithOptions();
    ViewController *mode = delegate.navController()->topViewController();
    FirstPaint watch(mode->view());
    app.installEventFilter(&watch);
    return app.exec();
}

int childMemory(int argc, char **argv, const QString &home)
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    AppPaths::setHome(home);
    Transition::setDurationScale(0);
    SimProcess sim;
    if (!sim.start()) {
        std::fprintf(stderr, "bench_app: %s\n", qPrintable(sim.errorString()));
        return 1;
    }
    vakoAppDelegate delegate;
    delegate.didFinishLaunchingWithOptions();
    sim.useForMainService();
    syncOnWorkers(QStringLiteral("QV987"), 1);
    // The crew leaves the mode screen for the main frame and the flight's home.
    delegate.navController()->popViewControllerAnimated(false);
    delegate.mainFrame()->switchView(1, true);
    QElapsedTimer settle;
    settle.start();
    while (settle.elapsed() < 500)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // Private_Clean counts library and font pages that no other process maps at the moment, so it moves
    // with whatever else runs; the written pages alone are printed beside it.
    std::printf("private_mb: %.1f\n", rollupMb({"Private_Clean", "Private_Dirty"}));
    std::printf("private_dirty_mb: %.1f\n", rollupMb({"Private_Dirty"}));
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc >= 4 && QByteArray(argv[1]) == "--child") {
        const QString home = QString::fromLocal8Bit(argv[3]);
        return QByteArray(argv[2]) == "start" ? childStart(argc, argv, home) : childMemory(argc, argv, home);
    }
    QCoreApplication app(argc, argv);
    const QString self = QCoreApplication::applicationFilePath();

    QList<double> starts;
    for (int i = 0; i < kStarts; ++i) {
        QTemporaryDir home;
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QElapsedTimer t;
        t.start();
        child.start(self, {QStringLiteral("--child"), QStringLiteral("start"), home.path()});
        bool painted = false;
        while (!painted && child.waitForReadyRead(20000))
            painted = child.readAll().contains("painted");
        const double ms = double(t.nsecsElapsed()) / 1e6;
        child.waitForFinished(20000);
        if (!painted) {
            std::fprintf(stderr, "bench_app: the mode screen was never painted\n");
            return 1;
        }
        starts.append(ms);
    }
    std::printf("start_ms: %.1f\n", median(starts));

    QTemporaryDir home;
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(self, {QStringLiteral("--child"), QStringLiteral("memory"), home.path()});
    if (!child.waitForFinished(120000) || child.exitCode() != 0) {
        std::fprintf(stderr, "bench_app: the memory run failed\n");
        return 1;
    }
    std::fputs(child.readAllStandardOutput().constData(), stdout);
    return 0;
}
