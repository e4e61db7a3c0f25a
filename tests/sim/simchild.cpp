// Starts vako-sim through the tests' own helper, prints "sim PID FOLDER" (the simulator's process and
// its temporary folder), waits for a line on its input, then ends as a test may end:
//   vako_simchild returns | exits | aborts | crashes | waits (until it is killed)
#include "tests/support/SimProcess.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <csignal>
#include <cstdio>
#include <cstdlib>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2)
        return 2;
    const QString how = args.at(1);

    SimProcess sim;
    if (!sim.start()) {
        std::fprintf(stderr, "vako_simchild: %s\n", qPrintable(sim.errorString()));
        return 2;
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
