// The ten synchronisation steps: each downloads one part of a flight's data and hands it to its import.
// A step never stops the sequence. A download is judged in one order everywhere: nil (transport failure),
// "" and "[]" (no data; for the station contacts and forecasts "[]" is an answer without elements), "ERR..."
// (server-side error), else the answer. Only a readable answer reaches an import, so a failed download keeps
// its kind as stored and puts a failure line into the sync log.
// The test flight (reserved number suffix) takes its flight and passengers from the bundled data; its
// crew, seat view, supply sheets and plan are asked for as for any flight.
#include "sync/DataManager.h"

#include "store/AppGlobals.h"
#include "sync/steps/AppVersion.h"
#include "platform/Logging.h"
#include "platform/PlistIO.h"
#include "platform/UserDefaults.h"
#include "sync/import/ImportText.h"
#include "sync/import/JsonReply.h"
#include "platform/seams/IconBadge.h"
#include "sync/query/QueryText.h"
#include "sync/soap/OrvanService.h"
#include "store/core/PersistenceLayer.h"
#include "store/records/AirportEntity.h"
#include "store/records/FlightEntity.h"
#include "store/records/MealEntity.h"
#include "store/records/ProductEntity.h"
#include "store/records/StationContactEntity.h"
#include "store/records/WeatherEntity.h"

#include <QCoreApplication>
#include <QFile>
#include <QThread>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace
{

const QString kIsNewKey = QStringLiteral("IsNew");
const QString kLatestVersionKey = QStringLiteral("LatestVersion");

// Labels of the failure lines that the steps write for downloads that never reach an import.
const QString kAnnouncementLabel = QStringLiteral("公告");
const QString kFlightLabel = QStringLiteral("航班");
const QString kSeatViewLabel = QStringLiteral("座位视图");
const QString kContactsLabel = QStringLiteral("外站站长通讯录");
const QString kSupplyLabel = QStringLiteral("机供品配备单");
const QString kProductLabel = QStringLiteral("产品");
const QString kFlightPlanLabel = QStringLiteral("航班计划");
const QString kWeatherLabel = QStringLiteral("天气");

bool isAnswer(const QString &reply)
{
    return !ImportText::isFailedReply(reply);
}

// An answer that is readable JSON: what the imports can take. A broken reply counts as a failed download.
bool isData(const QString &reply)
{
    return isAnswer(reply) && ImportText::parseReply(reply).has_value();
}

// For lists the service keeps whole (station contacts, forecasts) "[]" is an answer: there is nothing to
// add, what is stored stays, and the import logs a download of 0.
bool isListAnswer(const QString &reply)
{
    return reply == QLatin1String("[]") || isData(reply);
}

// The bundled test data, read as UTF-8; null when the resource is missing.
QString testResource(const QString &name)
{
    QFile file(QStringLiteral(":/%1.json").arg(name));
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcSync) << "test data missing:" << name;
        return QString();
    }
    return QString::fromUtf8(file.readAll());
}

// UI-thread work of a step (the badge) happens on the main thread; the step does not wait for it.
template <class Fn> void onMainThread(Fn fn)
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app || QThread::currentThread() == app->thread())
        fn();
    else
        QMetaObject::invokeMethod(app, std::move(fn), Qt::QueuedConnection);
}

// The flight-plan hash recorded on the flight's first row of that day.
QString recordedPlanHash(const QString &flightNo, const QString &day)
{
    const QList<_FlightEntity> rows = _FlightEntity::Query(
        QueryText::fill(QStringLiteral("where legid='0/0' and query_flt_nbr=? and create_date=?"), {flightNo, day}));
    return rows.isEmpty() ? QString() : rows.first().fltInfoHash;
}

template <class Row> bool anyRowOf(const QString &column, const QString &day)
{
    return PersistenceLayer::shared().count<Row>(QueryText::fill(QStringLiteral("where %1=?").arg(column), {day})) > 0;
}

} // namespace

bool DataManager::isWeatherSaved(uint flightType)
{
    return anyRowOf<WeatherEntity>(QStringLiteral("weather_date"), GetDateStringByFlightType(int(flightType)));
}

bool DataManager::isStationContactSaved(uint flightType)
{
    return anyRowOf<StationContactEntity>(QStringLiteral("create_date"), GetDateStringByFlightType(int(flightType)));
}

bool DataManager::isMealSaved(uint flightType)
{
    return anyRowOf<MealEntity>(QStringLiteral("create_date"), GetDateStringByFlightType(int(flightType)));
}

bool DataManager::isProductSaved(uint flightType)
{
    return anyRowOf<ProductEntity>(QStringLiteral("create_date"), GetDateStringByFlightType(int(flightType)));
}

bool DataManager::isAirportSaved(uint flightType)
{
    return anyRowOf<AirportEntity>(QStringLiteral("create_date"), GetDateStringByFlightType(int(flightType)));
}

SyncWarnings DataManager::DownloadAll(const QString &flightNo, int flightType)
{
    SyncWarnings warnings;
    for (int step = 1; step <= 8; ++step)
        warnings << DownloadLite(flightNo, flightType, step);
    return warnings;
}

SyncWarnings DataManager::DownloadLite(const QString &flightNo, int flightType, int serviceTypeNum)
{
    runStep(flightNo, flightType, serviceTypeNum);
#ifdef __GLIBC__
    // A step's replies and parsed rows (tens of megabytes for a widebody's manifest) are freed when it
    // ends, but the allocator keeps the pages for the process; give them back to the system, since the
    // application then stays open for the whole flight. Costs about a millisecond at most.
    malloc_trim(0);
#endif
    return takeWarnings();
}

void DataManager::runStep(const QString &flightNo, int flightType, int serviceTypeNum)
{
    // A damaged store would take no row: the step stops before it purges, upgrades or downloads.
    if (!StoreIsUsable()) {
        qCWarning(lcSync) << "the store file is not a database; synchronisation stopped";
        m_storeDamaged = true;
        prependLog(DamagedStoreMessage() + QLatin1Char('\n'));
        return;
    }
    OrvanService service;
    DetectUpgrade();
    const QString date = FltDateStringByFlightType(flightType);
    const bool testFlight = IsTestFlight(flightNo);
    AppGlobals &globals = AppGlobals::instance();

    switch (serviceTypeNum) {
    case 1: {
        const QString announcement = service.GetAnnouncement();
        if (isAnswer(announcement))
            prependLog(QStringLiteral("%1\n\n").arg(announcement));
        else if (announcement.isNull() || announcement.startsWith(QLatin1String("ERR")))
            appendMessageString(kAnnouncementLabel, 0, false);

        RemoveDateBeforeYesterday();
        prependLog(QStringLiteral("删除历史数据...\n"));

        const QString flightJson =
            testFlight ? testResource(QStringLiteral("TestFlight")) : service.GetFlightInfoSmap(flightNo, date);
        const QString aocReply = testFlight ? QString() : service.GetFoisFlight(flightNo, date);

        // Only a flight list is flight data: an error text or a broken reply would otherwise still
        // send a price request whose answer replaces the stored prices.
        if (ImportText::parseArrayReply(flightJson)) {
            // Replacing the flight's rows would drop the flight-plan hash recorded on them; it is put back
            // for step 9 to replace or clear, and stays only when step 9 gets no answer at all.
            const QString planHash = recordedPlanHash(flightNo, GetDateStringByFlightType(flightType));
            const bool saved = SaveFlight1(flightJson, flightNo);
            if (!planHash.isEmpty())
                _FlightEntity::UpdateFltInfoHash(planHash, flightNo, 0);
            if (!saved)
                appendMessageString(kFlightLabel, 0, false);
            if (saved) {
                const QString prices = service.GetUpgPrices(GetAirlinesByFlightData(flightJson));
                if (prices.isEmpty() || prices == QLatin1String("[]"))
                    addWarning({QStringLiteral("提示"), QStringLiteral("网络异常升舱价格获取失败！\n请重新下载数据"),
                                QStringLiteral("确定")});
                else
                    SaveSeatUpGradePrice(prices, flightNo, date);
            }
            // The crew of each domestic leg of the flight being synchronised.
            for (const _FlightEntity &leg : GetFlight1_queryOnly(flightNo, flightType, false)) {
                if (leg.intOrDom != QLatin1String("D"))
                    continue;
                const QString crew = service.GetCrewGroup(date, flightNo, leg.departCode, leg.arrivalCode);
                if (isAnswer(crew))
                    SaveCrewGroup(crew, flightNo, date, leg.departCode, leg.arrivalCode);
            }
            globals.setCurrentFlightId(flightNo);
            globals.setCurrentFlightCode(flightNo);
        } else {
            qCInfo(lcSync) << "no flight data for" << flightNo << "; stored flight kept";
            appendMessageString(kFlightLabel, 0, false);
        }
        if (!aocReply.isNull())
            SaveFlightAoc(aocReply, flightNo);
        break;
    }
    case 2:
        break;
    case 3:
        prependLog(QStringLiteral("连接ECIF数据库...\n"));
        break;
    case 4: {
        // Test data is chosen by the flight asked for, not by what an earlier run left behind.
        // The manifest stays UTF-8 from the transport to the import and is read once.
        const QByteArray manifest = testFlight ? testResource(QStringLiteral("TestPsgs")).toUtf8()
                                               : service.GetPassengersSmapEcifFfpUtf8(flightNo, date);
        JsonReply doc;
        if (ImportText::isFailedReply(manifest) || ImportText::isBlankOrError(manifest) || !doc.parse(manifest)) {
            prependLog(QStringLiteral("ECIF数据库无响应\n"));
            break;
        }
        if (doc.root().isArray() && doc.root().size() > 0)
            savePassengers(doc, flightNo, flightType);
        break;
    }
    case 5: {
        // The seat view is skipped only for a current flight that is the bare test suffix, which a number
        // set by step 1 (carrier first) never is.
        if (globals.currentFlightId() == TestFlightSuffix())
            break;
        const QString seatView = service.GetSeatView(flightNo, date);
        // Stored under the flight asked for: after a failed first step the current flight code would
        // still name an earlier flight.
        if (seatView == QLatin1String("HostBusy") || isData(seatView))
            SaveSeatView(seatView, uint(flightType), flightNo);
        else
            appendMessageString(kSeatViewLabel, 0, false);
        break;
    }
    case 6: {
        if (isStationContactSaved(uint(flightType)))
            break;
        const QString contacts = service.GetAptContacts();
        if (isListAnswer(contacts))
            SaveStationContact(contacts);
        else
            appendMessageString(kContactsLabel, 0, false);
        break;
    }
    case 7: {
        if (isMealSaved(uint(flightType)))
            break;
        const QString supplies = service.GetMealList(flightNo, date);
        if (isData(supplies))
            SaveAirSupply(supplies);
        else
            appendMessageString(kSupplyLabel, 0, false);
        break;
    }
    case 8: {
        const QString products = service.GetProduct();
        if (isData(products))
            SaveProduct(products);
        else
            appendMessageString(kProductLabel, 0, false);
        break;
    }
    case 9: {
        const QString hash = service.SearchPlanFlightHash(flightNo, date);
        // "" and "[]" mean the flight has no plan: a hash recorded by an earlier synchronisation goes.
        if (!hash.isNull() && (hash.isEmpty() || hash == QLatin1String("[]"))) {
            _FlightEntity::UpdateFltInfoHash(QString(), flightNo, 0);
            break;
        }
        // No answer (no reply, an error text) or one that cannot name its cache file is no hash: the one
        // recorded before stays, with the plan cached under it.
        const QString path = FlightPlanFilePath(hash);
        if (!isAnswer(hash) || path.isNull()) {
            appendMessageString(kFlightPlanLabel, 0, false);
            break;
        }
        if (!QFile::exists(path)) {
            const QString plan = service.SearchPlanFlight(flightNo, date);
            // A cached plan is never downloaded again, so only a readable document is kept.
            if (isData(plan))
                SaveJsonToFile(plan, hash, QStringLiteral("DataCache"));
            else
                appendMessageString(kFlightPlanLabel, 0, false);
        }
        _FlightEntity::UpdateFltInfoHash(hash, flightNo, 0);
        break;
    }
    case 10: {
        if (!isWeatherSaved(uint(flightType))) {
            const QString weather = service.GetWeatherForecastAll();
            if (isListAnswer(weather))
                SaveWeather(weather);
            else
                appendMessageString(kWeatherLabel, 0, false);
        }
        const QString offered = service.GetAppVersion();
        // Any text the service answers is its version, "" included (which counts as the newest); only a
        // call that failed (no reply, an error text) leaves no version.
        const bool failed = offered.isNull() || offered.startsWith(QLatin1String("ERR"));
        const bool newest = failed || AppVersion::IsInstalledNewest(AppVersion::installedShortVersion(), offered);
        // Every change of the defaults rewrites their file: write only what changed.
        UserDefaults &defaults = UserDefaults::standardUserDefaults();
        const QString isNew = newest ? QStringLiteral("YES") : QStringLiteral("NO");
        if (defaults.objectForKey(kIsNewKey) != QVariant(isNew))
            defaults.setObject(isNew, kIsNewKey);
        if (failed && defaults.hasKey(kLatestVersionKey))
            defaults.removeObjectForKey(kLatestVersionKey);
        else if (const QString kept = PlistIO::fittedToXml(offered);
                 !failed && defaults.objectForKey(kLatestVersionKey) != QVariant(kept))
            defaults.setObject(kept, kLatestVersionKey);
        onMainThread([newest] { IconBadge::instance()->setApplicationIconBadgeNumber(newest ? 0 : 1); });
        break;
    }
    default:
        break;
    }
}
