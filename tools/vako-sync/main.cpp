// vako-sync: runs the ten synchronisation steps of one flight into an app home, each on its own worker
// thread as the application's driver does, and prints what the progress screen would show.
#include "platform/UserDefaults.h"
#include "platform/seams/IconBadge.h"
#include "store/AppGlobals.h"
#include "store/Config.h"
#include "sync/DataManager.h"
#include "tools/ServiceOptions.h"
#include "tools/ToolStreams.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextStream>
#include <QThread>

#include <cstdio>

namespace
{

// The flight number as the flight selection screen makes it: upper case, "QV" before a bare number.
QString flightNumberOf(const QString &typed)
{
    QString number = typed.trimmed().toUpper();
    if (!number.isEmpty() && number.at(0).isDigit())
        number.prepend(QStringLiteral("QV"));
    return number;
}

// Runs one step on a new worker thread while this thread goes on handling the badge; answers the
// step's warnings.
SyncWarnings runStep(DataManager &dm, const QString &flightNo, int flightType, int step)
{
    SyncWarnings warnings;
    QThread *worker = QThread::create(
        [&dm, &warnings, flightNo, flightType, step] { warnings = dm.DownloadLite(flightNo, flightType, step); });
    QEventLoop loop;
    QObject::connect(worker, &QThread::finished, &loop, &QEventLoop::quit);
    worker->start();
    loop.exec();
    worker->wait();
    delete worker;
    return warnings;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("vako-sync"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Synchronises one flight into an app home, step by step."));
    parser.addHelpOption();
    const ServiceOptions serviceOptions;
    const QCommandLineOption flightOption(QStringLiteral("flight"), QStringLiteral("Flight number, e.g. QV1234."),
                                          QStringLiteral("NO"));
    const QCommandLineOption dayOption(QStringLiteral("day"), QStringLiteral("0 yesterday, 1 today, 2 tomorrow."),
                                       QStringLiteral("0|1|2"));
    parser.addOptions(serviceOptions.all());
    parser.addOptions({flightOption, dayOption});
    parser.process(app);

    const QString home = parser.value(serviceOptions.home);
    const QString service = parser.value(serviceOptions.service);
    const QString flightNo = flightNumberOf(parser.value(flightOption));
    bool dayOk = false;
    const int day = parser.value(dayOption).toInt(&dayOk);
    if (home.isEmpty() || service.isEmpty() || flightNo.isEmpty() || !dayOk || day < 0 || day > 2) {
        err() << "vako-sync: --home, --service, --flight and --day (0, 1 or 2) are required\n";
        err().flush();
        return 2;
    }
    if (const QString ca = serviceOptions.unreadableCa(parser); !ca.isNull()) {
        err() << "vako-sync: cannot read " << ca << '\n';
        err().flush();
        return 2;
    }

    serviceOptions.apply(parser, home);

    AppGlobals &globals = AppGlobals::instance();
    globals.setCurrentFlightNo(flightNo);
    globals.setCurrentFlightType(day);

    DataManager dm;
    const QString refusal = dm.FlightErrorMessage(flightNo);
    if (!refusal.isNull()) {
        out() << "not synchronised: " << QString(refusal).replace(u'\n', u' ') << '\n';
        out().flush();
        return 1;
    }

    QElapsedTimer total;
    total.start();
    for (int step = 1; step <= 10; ++step) {
        const qsizetype before = dm.logMessage().size();
        QElapsedTimer timer;
        timer.start();
        const SyncWarnings warnings = runStep(dm, flightNo, day, step);
        const qint64 ms = timer.elapsed();
        // Let the step's queued work (the badge) happen before reporting it.
        QCoreApplication::processEvents();
        const QString log = dm.logMessage();
        out() << "step " << step << ": " << ms << " ms\n";
        // The log grows at the top: what this step wrote is the new beginning, newest line first.
        const QString added = log.left(log.size() - before);
        for (const QString &line : added.split(u'\n', Qt::SkipEmptyParts))
            out() << "  " << line << '\n';
        // What the application would show as alerts.
        for (const SyncWarning &warning : warnings)
            out() << "  alert: " << warning.title << " / " << QString(warning.message).replace(u'\n', u' ') << '\n';
        out().flush();
        if (dm.StoreDamaged()) {
            out() << "not synchronised: " << DataManager::DamagedStoreMessage().replace(u'\n', u' ') << '\n';
            out().flush();
            return 1;
        }
    }
    Config::SaveLastUpdate();
    globals.setCurrentFlightNo(globals.currentFlightCode());
    dm.ResetLog();

    UserDefaults &defaults = UserDefaults::standardUserDefaults();
    out() << "done: " << flightNo << " day " << day << " in " << total.elapsed() << " ms; IsNew "
          << defaults.stringForKey(QStringLiteral("IsNew")) << ", LatestVersion "
          << defaults.stringForKey(QStringLiteral("LatestVersion")) << ", badge "
          << IconBadge::instance()->applicationIconBadgeNumber() << '\n';
    out().flush();
    return 0;
}
