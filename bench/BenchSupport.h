#pragma once

// Helpers every benchmark shares: medians, elapsed times and starting the simulator.
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QList>
#include <QProcess>
#include <QString>

#include <algorithm>

namespace bench
{

inline double median(QList<double> v)
{
    std::sort(v.begin(), v.end());
    return v.isEmpty() ? 0 : v.at(v.size() / 2);
}

inline double msSince(const QElapsedTimer &t)
{
    return double(t.nsecsElapsed()) / 1e6;
}

// Starts vako-sim ($VAKO_SIM) on a free HTTP port without HTTPS; the port, or 0 when it does not come up.
// The simulator stops when its input pipe closes, so it ends with the benchmark even when that is killed.
inline int startSim(QProcess &sim)
{
    const QString program = qEnvironmentVariable("VAKO_SIM");
    if (program.isEmpty() || !QFile::exists(program))
        return 0;
    sim.start(program, {QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--https-port"),
                        QStringLiteral("-1"), QStringLiteral("--watch-stdin")});
    if (!sim.waitForStarted(10000))
        return 0;
    int port = 0;
    const QDeadlineTimer deadline(20000);
    while (!deadline.hasExpired()) {
        if (!sim.canReadLine() && !sim.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime()))))
            break;
        while (sim.canReadLine()) {
            const QString line = QString::fromUtf8(sim.readLine()).trimmed();
            if (line.startsWith(QLatin1String("listening on ")))
                port = line.mid(13).toInt();
            else if (line == QLatin1String("ready"))
                return port;
        }
    }
    return 0;
}

} // namespace bench
