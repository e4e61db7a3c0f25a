// Passenger manifest import of the simulator's widebody flight, against floors of raw prepared statements
// in one transaction. Every round runs the import and its floors one after the other, so that a busy
// machine slows all of them alike; times are medians over the rounds, ratios medians of each round's ratio.
//
// The floor makes the store change the import makes when the day's manifest is downloaded again: on a
// copy of the store as the import left it, opened the way the store is opened, the day's rows of the
// flight are deleted and the same rows inserted again; the complaints and service events already stored
// stay, as they do under the import, which only reads their keys. The empty floor is the earlier
// definition: the same rows inserted into empty tables of a fresh file (a smaller job: nothing to delete).
//
// Prints: import_rows, import_ms, import_floor_ms, import_ratio (goal <= 1.5), import_empty_floor_ms,
// import_empty_ratio, import_peak_mb (peak resident memory of the process while importing).
#include "platform/AppPaths.h"
#include "platform/UserDefaults.h"
#include "store/core/EntityObject.h"
#include "store/core/PersistenceLayer.h"
#include "store/core/SqliteConnection.h"
#include "sync/DataManager.h"
#include "sync/soap/OrvanService.h"
#include "sync/soap/ServiceSettings.h"

#include "bench/BenchSupport.h"
#include "platform/MemoryPolicy.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <sqlite3.h>

namespace
{

using namespace bench;

constexpr int kRounds = 15;
const char *const kFlight = "QV987";

int fail(const char *what)
{
    std::fprintf(stderr, "bench_import: %s\n", what);
    return 1;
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
    QString schema;
    QStringList columns;
    QList<QList<QByteArray>> rows; // NULL as a null QByteArray
    // Replaced by the import (deleted by flight and day, written again); else only its keys are read.
    bool replaced = true;
    QList<int> keyColumns; // the columns an added kind is told apart by
};

sqlite3_stmt *prepare(sqlite3 *db, const QString &sql)
{
    sqlite3_stmt *st = nullptr;
    const QByteArray utf8 = sql.toUtf8();
    if (sqlite3_prepare_v2(db, utf8.constData(), int(utf8.size()), &st, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "bench_import: %s: %s\n", utf8.constData(), sqlite3_errmsg(db));
        sqlite3_finalize(st);
        return nullptr;
    }
    return st;
}

// Every row of a table as the import left it (pk left out, it is the store's own), with its layout.
TableRows readTable(sqlite3 *db, const QString &table)
{
    TableRows t;
    t.table = table;
    sqlite3_stmt *st =
        prepare(db, QStringLiteral("select sql from sqlite_master where type='table' and name='%1'").arg(table));
    if (st && sqlite3_step(st) == SQLITE_ROW)
        t.schema = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    if (t.schema.isEmpty())
        return t;
    st = prepare(db, QStringLiteral("select * from %1").arg(table));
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

void bindRow(sqlite3_stmt *st, const QList<QByteArray> &row)
{
    for (qsizetype i = 0; i < row.size(); ++i) {
        if (row.at(i).isNull())
            sqlite3_bind_null(st, int(i + 1));
        else
            sqlite3_bind_text(st, int(i + 1), row.at(i).constData(), int(row.at(i).size()), SQLITE_STATIC);
    }
}

// Inserts a table's rows with one prepared statement; false when one failed.
bool insertAll(sqlite3 *db, const TableRows &t)
{
    QStringList marks;
    for (qsizetype i = 0; i < t.columns.size(); ++i)
        marks << QStringLiteral("?");
    sqlite3_stmt *st = prepare(
        db, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(t.table, t.columns.join(u','), marks.join(u',')));
    bool ok = st != nullptr;
    for (const QList<QByteArray> &row : t.rows) {
        bindRow(st, row);
        ok = sqlite3_step(st) == SQLITE_DONE && ok;
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    return ok;
}

// The pairs of (create_date, flight_id) a replaced table's rows carry: the import deletes by them.
QList<QList<QByteArray>> flightDays(const TableRows &t)
{
    const qsizetype day = t.columns.indexOf(QStringLiteral("create_date"));
    const qsizetype flight = t.columns.indexOf(QStringLiteral("flight_id"));
    QList<QList<QByteArray>> pairs;
    for (const QList<QByteArray> &row : t.rows) {
        const QList<QByteArray> pair{row.value(day), row.value(flight)};
        if (!pairs.contains(pair))
            pairs << pair;
    }
    return pairs;
}

// The floor of the import on the copy of the store (open on db): one transaction deleting the day's rows
// of the flight and inserting them again, and reading the stored keys of the added kinds. Milliseconds,
// or -1 when a statement failed.
double floorRun(sqlite3 *db, const QList<TableRows> &tables)
{
    QElapsedTimer timer;
    timer.start();
    bool ok = sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK;
    for (const TableRows &t : tables) {
        if (t.replaced) {
            sqlite3_stmt *del =
                prepare(db, QStringLiteral("DELETE FROM %1 WHERE create_date=? AND flight_id=?").arg(t.table));
            ok = del != nullptr && ok;
            for (const QList<QByteArray> &pair : flightDays(t)) {
                bindRow(del, pair);
                ok = sqlite3_step(del) == SQLITE_DONE && ok;
                sqlite3_reset(del);
            }
            sqlite3_finalize(del);
            ok = insertAll(db, t) && ok;
        } else {
            QStringList keys;
            for (int k : t.keyColumns)
                keys << t.columns.at(k);
            sqlite3_stmt *st = prepare(db, QStringLiteral("SELECT %1 FROM %2").arg(keys.join(u','), t.table));
            ok = st != nullptr && ok;
            while (st && sqlite3_step(st) == SQLITE_ROW) {
            }
            sqlite3_finalize(st);
        }
    }
    ok = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK && ok;
    const double ms = msSince(timer);
    return ok ? ms : -1;
}

// The earlier floor: the same rows inserted into empty tables of a fresh file, in one transaction.
double emptyFloorRun(const QString &path, const QList<TableRows> &tables)
{
    QFile::remove(path);
    sqlite3 *db = nullptr;
    sqlite3_open(path.toUtf8().constData(), &db);
    for (const TableRows &t : tables)
        sqlite3_exec(db, t.schema.toUtf8().constData(), nullptr, nullptr, nullptr);
    QElapsedTimer timer;
    timer.start();
    bool ok = sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK;
    for (const TableRows &t : tables)
        ok = insertAll(db, t) && ok;
    ok = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK && ok;
    const double ms = msSince(timer);
    sqlite3_close(db);
    return ok ? ms : -1;
}

} // namespace

int main(int argc, char **argv)
{
    MemoryPolicy::apply();
    QCoreApplication app(argc, argv);
    QTemporaryDir home;
    if (!home.isValid())
        return fail("no temporary folder");
    AppPaths::setHome(home.path());
    UserDefaults::standardUserDefaults().reload();

    QProcess sim;
    const int port = startSim(sim);
    if (port <= 0)
        return fail("vako-sim did not start (VAKO_SIM)");
    ServiceSettings::setBaseUrl(QStringLiteral("http://127.0.0.1:%1").arg(port));
    // UTF-8, as the synchronisation hands the manifest to the import.
    const QByteArray reply = OrvanService().GetPassengersSmapEcifFfpUtf8(QString::fromLatin1(kFlight),
                                                                         DataManager::FltDateStringByFlightType(1));
    sim.kill();
    sim.waitForFinished(3000);
    if (DataManager::IsTestFlight(QString::fromLatin1(kFlight)) || reply.size() < 1000)
        return fail("no manifest from the simulator");

    // Warm-up: the first download creates the tables and stores the flight; the second is the download
    // of the same day again, which every measured import repeats.
    DataManager dm;
    dm.SavePassenger1(reply, QString::fromLatin1(kFlight), 1);
    if (!dm.SavePassenger1(reply, QString::fromLatin1(kFlight), 1))
        return fail("the import failed");

    // The rows one import wrote and the layout of their tables; the floor's store is a copy of this one.
    PersistenceLayer::shared().close();
    const QString storePath = EntityObject::DataBasePath();
    const QString floorPath = home.filePath(QStringLiteral("floor-store.db"));
    if (!QFile::copy(storePath, floorPath))
        return fail("cannot copy the store");
    QList<TableRows> tables;
    qsizetype passengerRows = 0;
    {
        sqlite3 *db = nullptr;
        sqlite3_open_v2(storePath.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
        struct Kind {
            const char *table;
            bool replaced;
            QStringList keys;
        };
        const QList<Kind> kinds = {
            {"passenger_entity", true, {}},
            {"passenger_preference_entity", true, {}},
            {"passenger_baggage_entity", true, {}},
            {"passenger_complain_entity", false, {QStringLiteral("psg_id"), QStringLiteral("event_date")}},
            {"service_event_entity", false, {QStringLiteral("psg_id"), QStringLiteral("event_description")}},
        };
        for (const Kind &k : kinds) {
            TableRows t = readTable(db, QString::fromLatin1(k.table));
            if (t.schema.isEmpty())
                continue;
            t.replaced = k.replaced;
            for (const QString &key : k.keys)
                t.keyColumns << int(t.columns.indexOf(key));
            if (t.table == QLatin1String("passenger_entity"))
                passengerRows = t.rows.size();
            tables << t;
        }
        sqlite3_close(db);
    }
    sqlite3 *floorDb = SqliteConnection::open(floorPath);
    if (!floorDb)
        return fail("cannot open the floor's store");

    // The store's connection opens again before the rounds, as it stays open across a synchronisation.
    dm.SavePassenger1(reply, QString::fromLatin1(kFlight), 1);

    QList<double> importMs, floorMs, emptyFloorMs, ratios, emptyRatios;
    double peak = 0;
    for (int round = 0; round < kRounds; ++round) {
        resetPeak();
        QElapsedTimer timer;
        timer.start();
        const bool imported = dm.SavePassenger1(reply, QString::fromLatin1(kFlight), 1);
        importMs << msSince(timer);
        peak = std::max(peak, peakMb());
        const double floor = floorRun(floorDb, tables);
        const double emptyFloor = emptyFloorRun(home.filePath(QStringLiteral("empty-floor.db")), tables);
        if (!imported || floor < 0 || emptyFloor < 0)
            return fail("a write failed");
        floorMs << floor;
        emptyFloorMs << emptyFloor;
        ratios << importMs.last() / floor;
        emptyRatios << importMs.last() / emptyFloor;
    }
    SqliteConnection::close(floorDb);

    const double imp = median(importMs);
    const double flo = median(floorMs);
    const double empty = median(emptyFloorMs);
    std::printf("import_rows: %lld\n", static_cast<long long>(passengerRows));
    std::printf("import_ms: %.2f\n", imp);
    std::printf("import_floor_ms: %.2f\n", flo);
    std::printf("import_ratio: %.2f\n", median(ratios));
    std::printf("import_empty_floor_ms: %.2f\n", empty);
    std::printf("import_empty_ratio: %.2f\n", median(emptyRatios));
    std::printf("import_peak_mb: %.1f\n", peak);
    return 0;
}
