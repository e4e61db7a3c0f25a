// Passenger manifest import of the simulator's widebody flight, against a floor of raw prepared-statement
// inserts of the same rows into the same tables in one transaction.
//
// Prints: import_ms (median), import_floor_ms (median), import_ratio, import_peak_mb (peak resident
// memory of the process while importing).
#include "platform/AppPaths.h"
#include "platform/UserDefaults.h"
#include "store/core/EntityObject.h"
#include "store/core/PersistenceLayer.h"
#include "sync/DataManager.h"
#include "sync/soap/OrvanService.h"
#include "sync/soap/ServiceSettings.h"

#include "bench/BenchSupport.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <sqlite3.h>

namespace
{

constexpr int kRuns = 11;
const char *const kFlight = "QV987";

int fail(const char *what)
{
    std::fprintf(stderr, "bench_import: %s\n", what);
    return 1;
}

double median(QList<double> v)
{
    std::sort(v.begin(), v.end());
    return v.at(v.size() / 2);
}

// Peak resident memory since the last reset, in MB (Linux).
void resetPeak()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

double peakMb()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : f.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    }
    return 0;
}

struct TableRows {
    QString table;
    QStringList columns;
    QList<QList<QByteArray>> rows; // NULL as a null QByteArray
};

// Every row of a table as the import left it (pk left out, it is the store's own).
TableRows readTable(sqlite3 *db, const QString &table)
{
    TableRows t{table, {}, {}};
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(db, QStringLiteral("select * from %1").arg(table).toUtf8().constData(), -1, &st, nullptr);
    const int n = sqlite3_column_count(st);
    QList<int> keep;
    for (int i = 0; i < n; ++i) {
        const QString name = QString::fromUtf8(sqlite3_column_name(st, i));
        if (name != QLatin1String("pk")) {
            keep << i;
            t.columns << name;
        }
    }
    while (sqlite3_step(st) == SQLITE_ROW) {
        QList<QByteArray> row;
        for (int i : keep) {
            const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(st, i));
            row << (text ? QByteArray(text, sqlite3_column_bytes(st, i)) : QByteArray());
        }
        t.rows << row;
    }
    sqlite3_finalize(st);
    return t;
}

QString schemaOf(sqlite3 *db, const QString &table)
{
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(db, "select sql from sqlite_master where type='table' and name=?", -1, &st, nullptr);
    const QByteArray name = table.toUtf8();
    sqlite3_bind_text(st, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
    QString sql;
    if (sqlite3_step(st) == SQLITE_ROW)
        sql = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    return sql;
}

// The floor: one transaction of prepared, bound inserts of the same rows into empty tables of the
// same layout. Answers milliseconds.
double floorRun(const QString &path, const QList<TableRows> &tables, const QStringList &schemas)
{
    QFile::remove(path);
    sqlite3 *db = nullptr;
    sqlite3_open(path.toUtf8().constData(), &db);
    for (const QString &s : schemas)
        sqlite3_exec(db, s.toUtf8().constData(), nullptr, nullptr, nullptr);
    QElapsedTimer timer;
    timer.start();
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    for (const TableRows &t : tables) {
        QStringList marks;
        for (qsizetype i = 0; i < t.columns.size(); ++i)
            marks << QStringLiteral("?");
        const QByteArray sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                   .arg(t.table, t.columns.join(u','), marks.join(u','))
                                   .toUtf8();
        sqlite3_stmt *st = nullptr;
        sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr);
        for (const QList<QByteArray> &row : t.rows) {
            for (qsizetype i = 0; i < row.size(); ++i) {
                if (row.at(i).isNull())
                    sqlite3_bind_null(st, int(i + 1));
                else
                    sqlite3_bind_text(st, int(i + 1), row.at(i).constData(), int(row.at(i).size()), SQLITE_STATIC);
            }
            sqlite3_step(st);
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
    }
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    sqlite3_close(db);
    return ms;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir home;
    if (!home.isValid())
        return fail("no temporary folder");
    AppPaths::setHome(home.path());
    UserDefaults::standardUserDefaults().reload();

    QProcess sim;
    const int port = bench::startSim(sim);
    if (port <= 0)
        return fail("vako-sim did not start (VAKO_SIM)");
    ServiceSettings::setBaseUrl(QStringLiteral("http://127.0.0.1:%1").arg(port));
    const QString reply = OrvanService().GetPassengersSmapEcifFfp(QString::fromLatin1(kFlight),
                                                                  DataManager::FltDateStringByFlightType(1));
    sim.terminate();
    sim.waitForFinished(3000);
    if (DataManager::IsTestFlight(QString::fromLatin1(kFlight)) || reply.size() < 1000)
        return fail("no manifest from the simulator");

    // Warm-up: creates the tables and stores the flight once, as a first download would.
    DataManager dm;
    dm.SavePassenger1(reply, QString::fromLatin1(kFlight), 1);

    QList<double> importMs;
    double peak = 0;
    for (int i = 0; i < kRuns; ++i) {
        resetPeak();
        QElapsedTimer timer;
        timer.start();
        dm.SavePassenger1(reply, QString::fromLatin1(kFlight), 1);
        importMs << double(timer.nsecsElapsed()) / 1e6;
        peak = std::max(peak, peakMb());
    }

    // The rows one import wrote, and the layout of their tables.
    PersistenceLayer::shared().close();
    const QStringList names = {QStringLiteral("passenger_entity"), QStringLiteral("passenger_preference_entity"),
                               QStringLiteral("passenger_baggage_entity"), QStringLiteral("passenger_complain_entity"),
                               QStringLiteral("service_event_entity")};
    QList<TableRows> tables;
    QStringList schemas;
    qsizetype passengerRows = 0;
    {
        sqlite3 *db = nullptr;
        sqlite3_open_v2(EntityObject::DataBasePath().toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
        for (const QString &t : names) {
            const QString schema = schemaOf(db, t);
            if (schema.isEmpty())
                continue;
            schemas << schema;
            tables << readTable(db, t);
            if (t == names.first())
                passengerRows = tables.last().rows.size();
        }
        sqlite3_close(db);
    }
    QList<double> floorMs;
    for (int i = 0; i < kRuns; ++i)
        floorMs << floorRun(home.filePath(QStringLiteral("floor.db")), tables, schemas);

    const double imp = median(importMs);
    const double flo = median(floorMs);
    std::printf("import_rows: %lld\n", static_cast<long long>(passengerRows));
    std::printf("import_ms: %.2f\n", imp);
    std::printf("import_floor_ms: %.2f\n", flo);
    std::printf("import_ratio: %.2f\n", flo > 0 ? imp / flo : 0.0);
    std::printf("import_peak_mb: %.1f\n", peak);
    return 0;
}
