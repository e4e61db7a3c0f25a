/*
 * Ties the sync code to the shared persistence layer and the web service. Construction points the
 * layer at the store file and opens it; later maintenance calls hold the layer's mutex around
 * their SQL. Day keys come from the clock in local time, shifted by whole days according to the
 * flight type. Sync messages and warnings are collected under one mutex, newest message first,
 * until they are read or taken. Cache files are written only under names made of letters, digits,
 * "_" and "-". Service replies are turned into crew-facing messages.
 */
#include "sync/DataManager.h"

#include "store/AppGlobals.h"
#include "platform/AppPaths.h"
#include "platform/Clock.h"
#include "store/Config.h"
#include "platform/Logging.h"
#include "sync/soap/OrvanService.h"
#include "sync/import/ImportWriter.h"
#include "store/core/EntityObject.h"
#include "store/core/PersistenceLayer.h"
#include "store/records/AirSupplyItemEntity.h"
#include "store/records/AirportEntity.h"
#include "store/records/FlightEntity.h"
#include "store/records/MealEntity.h"
#include "store/records/PassengerEntity.h"
#include "store/records/ProductEntity.h"
#include "store/records/PsgBaggage.h"
#include "store/records/PsgPreference.h"
#include "store/records/SeatUpGradePrice.h"
#include "store/records/SeatViewEntity.h"
#include "store/records/StationContactEntity.h"
#include "store/records/SupplyInvEntity.h"
#include "store/records/WeatherEntity.h"

#include <utility>
#include <QDir>
#include <QMutexLocker>
#include <QRegularExpression>
#include <QSaveFile>

namespace {

// Seconds in one day; every day offset below is a multiple of it.
constexpr qint64 kDay = 86400;

QDateTime localNow()
{
    // Every day key and flight date starts from here, so all of them follow the local calendar of
    // the shared clock.
    return Clock::currentDateTime().toLocalTime();
}

} // namespace

DataManager::DataManager()
{
    PersistenceLayer &layer = PersistenceLayer::shared();
    layer.setDatabaseFile(EntityObject::DataBasePath());
    // A failed open is only logged; StoreIsUsable opens the file again and tells the caller
    // whether it works.
    if (!layer.openDatabase())
        qCWarning(lcSync) << "the store file could not be opened";
}

DataManager::~DataManager() = default;

bool DataManager::StoreIsUsable()
{
    // Reading the schema fails ("file is not a database") on a file that holds anything else.
    PersistenceLayer &layer = PersistenceLayer::shared();
    // Short-circuits: the schema read runs only after the open has succeeded.
    return layer.openDatabase() && layer.executeSql(QStringLiteral("SELECT count(*) FROM sqlite_master"));
}

QString DataManager::DamagedStoreMessage()
{
    return QStringLiteral("本地数据库已损坏，航班资料无法保存。\n请在「系统设置」中点「重置数据库」后重新同步。");
}

QString DataManager::TestFlightSuffix()
{
    return QStringLiteral("9999");
}

bool DataManager::IsTestFlight(const QString &flightNo)
{
    // Only the end is tested: "QV9999" and "9999" both match, while "QV99990" does not.
    return flightNo.endsWith(TestFlightSuffix());
}

// ---- Day keys ----

QString DataManager::dayKey(qint64 offsetSeconds) const
{
    // Adds offsetSeconds to the local time now, then formats it as "yyyyMMdd", so the keys sort as
    // text in date order.
    return localNow().addSecs(offsetSeconds).toString(QStringLiteral("yyyyMMdd"));
}

QString DataManager::GetDateStringByFlightType(int flightType) const
{
    // Flight type 1 gives today's key, 2 tomorrow's and 0 yesterday's; the value is widened to
    // qint64 before the multiply.
    return dayKey(qint64(flightType - 1) * kDay);
}

QString DataManager::GetDateStringByFlightType() const
{
    // Uses the flight type currently selected in AppGlobals.
    return GetDateStringByFlightType(AppGlobals::instance().currentFlightType());
}

QString DataManager::GetDateStringInToday() const
{
    return dayKey(0);
}

QString DataManager::GetDateStringInYesterday() const
{
    return dayKey(-kDay);
}

QString DataManager::GetDateStringBeforeYesterday() const
{
    return dayKey(-2 * kDay);
}

QString DataManager::FltDateStringByFlightType(int flightType)
{
    // Picks the same day as GetDateStringByFlightType but writes it with dashes and a zero-padded
    // month and day.
    const QDate d = localNow().addSecs(qint64(flightType - 1) * kDay).date();
    return QString::asprintf("%d-%02d-%02d", d.year(), d.month(), d.day());
}

QString DataManager::GetFlightCarrier(const QString &flightNo)
{
    const QString upper = flightNo.toUpper();
    // The prefix test ignores case, but the two characters returned keep the caller's case, so
    // "qk12" gives "qk". Any other number, such as "AB12", falls back to "QV".
    if (upper.startsWith(QLatin1String("QJ")) || upper.startsWith(QLatin1String("QK"))
        || upper.startsWith(QLatin1String("QV")))
        return flightNo.left(2);
    return QStringLiteral("QV");
}

// ---- Sync log ----

QString DataManager::logMessage() const
{
    QMutexLocker lock(&m_logMutex);
    return m_logMessage;
}

void DataManager::ResetLog()
{
    QMutexLocker lock(&m_logMutex);
    m_logMessage.clear();
}

void DataManager::prependLog(const QString &line)
{
    QMutexLocker lock(&m_logMutex);
    // Prepending keeps the newest line at the top of the text that logMessage returns.
    m_logMessage.prepend(line);
}

void DataManager::appendMessageString(const QString &label, int number, bool isSuccess)
{
    // Despite its name, this goes through prependLog, so success and failure lines are ordered
    // newest first like every other log line.
    if (isSuccess)
        prependLog(QStringLiteral("[%1]资料[%2]条下载成功.\n").arg(label).arg(number));
    else
        prependLog(QStringLiteral("[%1]资料下载失败!\n").arg(label));
}

void DataManager::addWarning(const SyncWarning &warning)
{
    QMutexLocker lock(&m_logMutex);
    m_warnings.append(warning);
}

SyncWarnings DataManager::takeWarnings()
{
    QMutexLocker lock(&m_logMutex);
    // Swaps in an empty list while holding the mutex, so each warning is handed out once and
    // warnings added later start a new list.
    return std::exchange(m_warnings, {});
}

// ---- Files ----

bool DataManager::IsPlainFileToken(const QString &name)
{
    static const QRegularExpression token(QStringLiteral("^[A-Za-z0-9_-]+$"));
    // The pattern is anchored and uses "+", so the empty string fails, as do "." and "..", any
    // name with "/" and any name with a space.
    return token.match(name).hasMatch();
}

QString DataManager::FlightPlanFilePath(const QString &hash)
{
    // A hash that is not a plain token gives a null path, which callers have to check.
    if (!IsPlainFileToken(hash))
        return QString();
    return AppPaths::documentsDir() + QStringLiteral("/DataCache/") + hash + QStringLiteral(".json");
}

QString DataManager::SaveJsonToFile(const QString &text, const QString &name, const QString &directory)
{
    QString folder = AppPaths::documentsDir();
    if (!directory.isEmpty())
        folder += QLatin1Char('/') + directory;
    // Only the last folder level is created; a failure is only logged and the write below is still
    // tried.
    if (!QDir(folder).exists() && !QDir().mkdir(folder))
        qCWarning(lcSync) << "cache folder could not be made:" << directory;
    // The name comes from the service: only a plain token may name a file, so it cannot reach
    // another folder or hide as a special name.
    if (!IsPlainFileToken(name)) {
        qCWarning(lcSync) << "not caching a document under an unusable name";
        return QString();
    }
    const QString path = folder + QLatin1Char('/') + name + QStringLiteral(".json");
    // Null text only asks for the path: nothing is written and any existing file is left as it is.
    // Empty but non-null text writes an empty file.
    if (text.isNull())
        return path;
    QSaveFile file(path);
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves the earlier cache file in place; the path is returned either way.
    if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0 || !file.commit())
        qCWarning(lcSync) << "cache file could not be written:" << path;
    return path;
}

// ---- Web-service checks ----

QString DataManager::HelloWorld()
{
    OrvanService service;
    return service.HelloWorld();
}

QString DataManager::FlightErrorMessage(const QString &flightNo)
{
    if (IsTestFlight(flightNo))
        return QString();
    OrvanService service;
    const QString reply = service.GetFlightInfoSmap(flightNo, AppGlobals::instance().currentFlightType());
    // A null reply means the call itself failed, which is different from an empty answer.
    if (reply.isNull())
        return QStringLiteral("连接服务器失败");
    // An empty answer means no data just like "[]": nothing to synchronise.
    if (reply.isEmpty() || reply == QLatin1String("[]"))
        return QStringLiteral("无此航班资料");
    // This exact code has to be tested before the general "ERR" prefix below, or it would get the
    // generic message. A null result from this method means the flight can be synchronised.
    if (reply == QLatin1String("ERR:InvalidFlightNO"))
        return QStringLiteral("航班号输入有误");
    if (reply.startsWith(QLatin1String("ERR")))
        return QStringLiteral("服务器内部执行出错\n\n%1").arg(reply);
    return QString();
}

bool DataManager::isExistsFlight(const QString &flightNo)
{
    OrvanService service;
    const QString reply = service.GetFlightInfoSmap(flightNo, AppGlobals::instance().currentFlightType());
    // Only a null reply or exactly "[]" counts as missing; an empty reply or an "ERR" reply counts
    // as existing here.
    return !reply.isNull() && reply != QLatin1String("[]");
}

// ---- Maintenance ----

void DataManager::DetectUpgrade()
{
    const QString appVersion = Config::GetAppVersion();
    const QString dbVersion = Config::GetDBVersion();
    // Equal versions mean there is nothing to do. Otherwise the stored version is updated first,
    // then the tables named by the app's update list are dropped.
    if (appVersion == dbVersion)
        return;
    Config::DBVersionUpdate();
    UpgradeTables(Config::GetAppDBUpdate());
}

void DataManager::UpgradeTables(const QStringList &groupNames)
{
    static const QList<QPair<QString, QString>> groups = {
        {QStringLiteral("Passenger"), _PassengerEntity::TableName()},
        {QStringLiteral("Flight"), _FlightEntity::TableName()},
        {QStringLiteral("FlightStatus"), _FlightStatusEntity::TableName()},
        {QStringLiteral("ECIFPreference"), _PsgPreference::TableName()},
        {QStringLiteral("ECIFBaggage"), _PsgBaggage::TableName()},
        {QStringLiteral("Meal"), _MealEntity::TableName()},
        {QStringLiteral("Product"), _ProductEntity::TableName()},
        {QStringLiteral("StationContact"), _StationContactEntity::TableName()},
        {QStringLiteral("Weather"), _WeatherEntity::TableName()},
        {QStringLiteral("SeatView"), _SeatViewEntity::TableName()},
        {QStringLiteral("Airport"), _AirportEntity::TableName()},
        {QStringLiteral("AirSupport"), _SupplyInvEntity::TableName()},
        {QStringLiteral("AirSupportItem"), _AirSupplyItemEntity::TableName()},
        {QStringLiteral("SeatUpGrade"), _SeatUpGradePrice::TableName()},
    };
    PersistenceLayer &layer = PersistenceLayer::shared();
    QMutexLocker lock(&layer.mutex());
    // Each requested name is looked up in the fixed table list, so only those table names ever
    // reach the SQL. An unknown name, or a table the store does not have, is skipped.
    for (const QString &name : groupNames) {
        QString table;
        for (const auto &g : groups) {
            if (g.first == name)
                table = g.second;
        }
        if (table.isEmpty() || !layer.tableExists(table))
            continue;
        // The table and its rows are dropped; nothing in this method creates it again. Each
        // dropped table adds one log line and one DBUpdateCompleted call.
        layer.executeSql(QStringLiteral("drop table ") + table);
        prependLog(QStringLiteral("%1数据库完成升级.\n").arg(name));
        Config::DBUpdateCompleted();
    }
}

void DataManager::RemoveDateBeforeYesterday()
{
    static const QStringList tables = {
        QStringLiteral("weather_entity"),
        QStringLiteral("flight_entity"),
        QStringLiteral("product_entity"),
        QStringLiteral("meal_entity"),
        QStringLiteral("passenger_entity"),
        QStringLiteral("passenger_baggage_entity"),
        QStringLiteral("passenger_complain_entity"),
        QStringLiteral("passenger_preference_entity"),
        QStringLiteral("service_event_entity"),
        QStringLiteral("seat_view_entity"),
        QStringLiteral("supply_inv_entity"),
        QStringLiteral("air_supply_item_entity"),
        QStringLiteral("seat_up_grade_price"),
        QStringLiteral("crew_entity"),
    };
    // Keys are "yyyyMMdd", so the text comparison below orders by day. Rows created before the day
    // before yesterday are removed; rows from that day on are kept.
    const QString cutOff = GetDateStringBeforeYesterday();
    PersistenceLayer &layer = PersistenceLayer::shared();
    QMutexLocker lock(&layer.mutex());
    // VACUUM cannot run inside a transaction, so it runs before and after the braced block; the
    // StoreTransaction ends at that closing brace.
    layer.vacuum();
    {
        StoreTransaction tx(layer);
        for (const QString &table : tables) {
            // Tables that have not been created yet are skipped, so a missing table does not fail
            // the batch.
            if (layer.tableExists(table))
                ImportWriter::exec(QStringLiteral("DELETE FROM %1 WHERE create_date < ?").arg(table), {cutOff});
        }
        // All the deletions are committed together.
        tx.commit();
    }
    layer.vacuum();
}

void DataManager::RemoveFlightRecord(const QString &key)
{
    PersistenceLayer &layer = PersistenceLayer::shared();
    QMutexLocker lock(&layer.mutex());
    // If the table is absent there is nothing to delete; otherwise the row whose pk equals key is
    // removed.
    if (layer.tableExists(QStringLiteral("flight_record_entity")))
        ImportWriter::exec(QStringLiteral("delete from flight_record_entity where pk=?"), {key});
}
