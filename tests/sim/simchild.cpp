// Starts vako-sim through the tests' own helper, prints "sim PID FOLDER" (the simulator's process and
// its temporary folder), waits for a line on its input, then ends as a test may end:
//   vako_simchild returns | exits | aborts | crashes | waits (until it is killed)
// or, without waiting, ends as "exits" does the moment its simulator runs, long before it is ready, or
// interrupts the simulator at that moment (as Ctrl-C reaches the whole process group) and returns:
//   vako_simchild early | interrupts
#include "tests/support/SimProcess.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace
{

// This process's children that run the simulator already (not a fork that has yet to exec it).
QList<qint64> simChildren()
{
    const QString sim = QFileInfo(qEnvironmentVariable("VAKO_SIM")).canonicalFilePath();
    QList<qint64> found;
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString &task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile children(tasks.filePath(task + QStringLiteral("/children")));
        if (!children.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray &pid : children.readAll().split(' ')) {
            const qint64 id = pid.trimmed().toLongLong();
            if (id > 0 && QFileInfo(QStringLiteral("/proc/%1/exe").arg(id)).symLinkTarget() == sim)
                found << id;
        }
    }
    return found;
}

// The folder the simulator was told to remove as it stops, from its command line.
QString folderToRemove(qint64 pid)
{
    QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(pid));
    if (!cmdline.open(QIODevice::ReadOnly))
        return QString();
    const QList<QByteArray> args = cmdline.readAll().split('\0');
    const qsizetype at = args.indexOf("--remove-at-exit");
    return at >= 0 && at + 1 < args.size() ? QString::fromLocal8Bit(args.at(at + 1)) : QString();
}

std::atomic<bool> told = false;

// As soon as the simulator it starts runs (SimProcess::start() is then still waiting for "ready"), ends
// this process without cleaning up, as a test killed or crashing at that moment, or sends the simulator
// SIGINT, most often while the dynamic loader is still at work, before the simulator's own code runs.
void onceSimulatorRuns(bool interrupt)
{
    std::thread([interrupt] {
        for (;;) {
            for (const qint64 pid : simChildren()) {
                const QString folder = folderToRemove(pid);
                if (folder.isEmpty())
                    continue;
                if (interrupt)
                    ::kill(pid_t(pid), SIGINT);
                std::printf("sim %lld %s\n", static_cast<long long>(pid), qPrintable(folder));
                std::fflush(stdout);
                if (!interrupt)
                    std::_Exit(3);
                told = true;
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }).detach();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2)
        return 2;
    const QString how = args.at(1);

    const bool interrupts = how == QLatin1String("interrupts");
    if (how == QLatin1String("early") || interrupts)
        onceSimulatorRuns(interrupts);
    SimProcess sim;
    const bool started = sim.start();
    if (interrupts) {
        // Whether it said "ready" before it took the signal or not, nothing of this process cleans up after it.
        const QDeadlineTimer deadline(10000);
        while (!told && !deadline.hasExpired())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        if (!told)
            std::fprintf(stderr, "vako_simchild: no simulator ran: %s\n", qPrintable(sim.errorString()));
        std::_Exit(told ? 0 : 2);
    }
    if (!started) {
        std::fprintf(stderr, "vako_simchild: %s\n", qPrintable(sim.errorString()));
        return 2;
    }
    if (how == QLatin1String("early")) {
        std::fprintf(stderr, "vako_simchild: the simulator was ready before this process could end\n");
        std::_Exit(2);
    }
    std::printf("sim %lld %s\n", static_cast<long long>(sim.processId()),
                qPrintable(QFileInfo(sim.recordDir()).absolutePath()));
    std::fflush(stdout);
    char line[16];
    if (!std::fgets(line, sizeof line, stdin))
        return 2;

    if (how == QLatin1String("exits"))
        std::_Exit(3); // no destructor runs, as after exit() from deep inside a failing check
    if (how == QLatin1String("aborts"))
        std::abort();
    if (how == QLatin1String("crashes"))
        std::raise(SIGSEGV);
    if (how == QLatin1String("waits"))
        return app.exec();
    return 0;
}
