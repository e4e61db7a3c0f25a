#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QMutex>
#include <QString>
#include <QVariantMap>

#include <atomic>

#include "sync/query/QueryTypes.h"
#include "sync/steps/SyncWarning.h"

// The store facade: the one class through which the rest of the program downloads a flight's data
// into the store and reads it back. Every screen that reads the store makes its own DataManager; the
// main frame makes one per synchronisation. The imports write through the persistence layer's shared
// connection; each import's deletes and inserts run in one transaction that holds the layer's lock,
// so a reply that fails never leaves a kind half-replaced and no other thread's statement lands inside.
//
// Replies are the web-service client's result texts: a null QString for a transport failure, "" and
// "[]" for no data, "ERR..." for a server-side error, else JSON.
class JsonReply;

class DataManager
{
public:
    // Points the persistence layer at the store file "<Library>/Vako.Cache" and opens it.
    DataManager();
    ~DataManager();
    DataManager(const DataManager &) = delete;
    DataManager &operator=(const DataManager &) = delete;

    // The reserved ending of a flight number that selects the bundled test flight ("TestFlight" and
    // "TestPsgs" among the resources) instead of the web service.
    static QString TestFlightSuffix();
    static bool IsTestFlight(const QString &flightNo);

    // ---- Day keys ("yyyyMMdd", device time zone) and the service's date text ("yyyy-MM-dd") ----
    // flightType: 0 yesterday, 1 today, 2 tomorrow; the day is now + (flightType - 1) * 86400 s.
    QString GetDateStringByFlightType(int flightType) const;
    // The day of the process-wide current flight type.
    QString GetDateStringByFlightType() const;
    QString GetDateStringInToday() const;
    QString GetDateStringInYesterday() const;
    QString GetDateStringBeforeYesterday() const;
    static QString FltDateStringByFlightType(int flightType);
    // The first two characters when the upper-cased number begins with QJ, QK or QV, else "QV".
    static QString GetFlightCarrier(const QString &flightNo);

    // ---- Sync log (newest line first) ----
    QString logMessage() const;
    void ResetLog();
    // Puts one line (with its own line feed) on top of the log.
    void prependLog(const QString &line);
    // "[label]资料[n]条下载成功.\n" or "[label]资料下载失败!\n" on top of the log.
    void appendMessageString(const QString &label, int number, bool isSuccess);

    // ---- Warnings for the crew ----
    // Imports and steps add the warnings they raise; the caller takes them (oldest first) and shows them.
    void addWarning(const SyncWarning &warning);
    SyncWarnings takeWarnings();

    // ---- Files, checks and maintenance ----
    // Writes text atomically as UTF-8 to Documents[/folder]/<name>.json and answers the path; a null
    // text writes nothing (the folder is still made). A name that is not a plain token (letters,
    // digits, '-', '_') writes nothing and answers a null path.
    QString SaveJsonToFile(const QString &text, const QString &name, const QString &directory);
    // True when name may name a cache file: non-empty, only letters, digits, '-' and '_'.
    static bool IsPlainFileToken(const QString &name);
    // Documents/DataCache/<hash>.json, where the flight plan of that hash is cached; a null QString
    // when the hash is not a plain token (such a plan is never cached).
    static QString FlightPlanFilePath(const QString &hash);
    // The "HelloWorld" reply of a new web-service client.
    QString HelloWorld();
    // Schema upgrade: drops the listed tables when the bundled "DBVersion" differs from the stored one.
    void DetectUpgrade();
    // The drop step of the upgrade: drops the table of each known group name that exists, logs it and
    // empties the settings file's list; unknown names are skipped.
    void UpgradeTables(const QStringList &groupNames);
    // The crew message that forbids starting a synchronisation, or a null QString when it may start.
    QString FlightErrorMessage(const QString &flightNo);
    bool isExistsFlight(const QString &flightNo);
    // Deletes every row older than the day before yesterday from the per-day tables.
    void RemoveDateBeforeYesterday();
    void RemoveFlightRecord(const QString &key);

    // ---- Flight import ----
    bool SaveFlight1(const QString &reply, const QString &flightId);
    bool SaveSegLeg(const QString &query, const QString &fltNbr, const QVariantMap &seg, const QVariantMap &leg,
                    const QString &legId, int segSeq);
    bool SaveZZLeg(const QString &query, const QString &fltNbr, const QVariantMap &leg, const QString &legId);
    bool EmptyMFlights();
    bool SaveFlightAoc(const QString &reply, const QString &flightId);

    // ---- Passenger manifest and history ----
    bool SavePassenger1(const QString &reply, const QString &flightNo, int flightType);
    // The same import from the reply's UTF-8 bytes, as the download hands them on.
    bool SavePassenger1(const QByteArray &utf8, const QString &flightNo, int flightType);
    // Stand-alone savers of the history parts (the manifest import stores history itself).
    bool SavePreferences(const QVariant &preference, const QString &code, const QString &flightId, int flightType);
    bool SaveBaggage(const QVariant &baggage, const QString &code, const QString &flightId, int flightType);
    bool SaveComplain(const QVariant &complainSummary, const QString &code, const QString &flightId, int flightType);
    bool SaveServiceEvents(const QVariant &serviceEvents, const QString &code, const QString &flightId,
                           int flightType);

    // ---- Station and catalogue imports ----
    bool SaveSeatView(const QString &reply, uint flightType, const QString &flightId);
    bool SaveStationContact(const QString &reply);
    bool SaveAirSupply(const QString &reply);
    bool SaveProduct(const QString &reply);
    bool SaveWeather(const QString &reply);
    bool SaveMeteo(const QString &reply);
    bool SaveMeal(const QString &reply);
    bool SaveFlightRecord(const QString &content, const QString &flightNo);
    bool SaveAirport(const QString &reply);

    // ---- Crew and seat-upgrade prices ----
    // The "GetUpgPrices" request for the flight JSON: one object per leg; "[]" without legs.
    QString GetAirlinesByFlightData(const QString &flightJson);
    bool SaveSeatUpGradePrice(const QString &reply, const QString &fltNbr, const QString &fltDate);
    bool SaveCrewGroup(const QString &reply, const QString &fltNbr, const QString &fltDate,
                       const QString &departAirport, const QString &arrivalAirport);

    // ---- Store queries (sync/query/) ----
    // Every query runs on the calling thread and writes nothing. F is a flight number with its carrier
    // (QV1234), flightType the day (0, 1, 2), S a search text (null counts as ""). Outside texts reach SQL
    // as quoted literals, so a quote in a search text is just a character to look for.

    // Flight legs. All rows of the flight (legs and segments), by legid.
    QList<_FlightEntity> GetFlight(const QString &flightNo, int flightType);
    // The legs (first segment rows), or with isAll every row of segments below 10, by legid.
    QList<_FlightEntity> GetFlight1(const QString &flightNo, int flightType, bool isAll);
    // As GetFlight1, but the row's own number must match too.
    QList<_FlightEntity> GetFlight1_queryOnly(const QString &flightNo, int flightType, bool isAll);
    // Flight-number suggestion rows whose number contains the text, by number.
    QList<_FlightEntity> GetFlightM1(const QString &text, int flightType);
    // The synchronised flights of the day (history), by number.
    QList<_FlightEntity> GetFlight1ByType(int flightType);
    // The first stored row of each flight of the day.
    QList<_FlightEntity> GetFlightByType(int flightType);
    // The newest flight row when it belongs to the flight.
    std::optional<_FlightEntity> GetLastFlight(const QString &flightNo);

    // The eleven passenger-list filters (paxFilterType 0-10), each searched by name, ordered by seat.
    QList<_PassengerEntity> GetPassnegerOfAll1(const QString &flightNo, int flightType, const QString &name);
    QList<_PassengerEntity> GetPassnegerOfGold1(const QString &flightNo, int flightType, const QString &name);
    QList<_PassengerEntity> GetPassnegerOfSilver1(const QString &flightNo, int flightType, const QString &name);
    QList<_PassengerEntity> GetPassnegerOfTransit1(const QString &flightNo, int flightType, const QString &name);
    QList<_PassengerEntity> GetPassnegerOfWheelchair(const QString &flightNo, int flightType, const QString &name);
    QList<_PassengerEntity> GetPassnegerOfSpecial1(const QString &flightNo, int flightType, const QString &name);
    QList<_PassengerEntity> GetPassnegerOfBaby1(const QString &flightNo, int flightType, const QString &name);
    QList<_PassengerEntity> GetPassnegerOfBirthday1(const QString &flightNo, int flightType, const QString &name);
    QList<_PassengerEntity> GetPassnegerOfECIF1(const QString &flightNo, int flightType, const QString &name);
    QList<_PassengerEntity> GetPassnegerOfVIP1(const QString &flightNo, int flightType, const QString &name);
    QList<_PassengerEntity> GetPassnegerOfWCabin1(const QString &flightNo, int flightType, const QString &name);
    // "G", "S", "C", "A" -> count as text ("A" counts every passenger with an FFType).
    QVariantMap GetPassnegerNumber(const QString &flightNo, int flightType);
    // Seats (trimmed) of the listed seats that are taken by passengers leaving at the airport.
    QStringList GetOccupiedSeatByAirport(const QString &flightNo, int flightType, const QStringList &seats,
                                         const QString &arrAirport);
    QStringList GetOccupiedSeat(const QString &flightNo, int flightType, const QStringList &seats);
    QList<_PsgPreference> GetPassnegerPreference(const QString &flightNo, int flightType, const QString &psgId);
    QList<_PsgBaggage> GetPassnegerBaggage(const QString &flightNo, int flightType, const QString &psgId);
    QList<_ServiceEvent> GetPassnegerSvcEvent(int flightType, const QString &psgId);
    QList<_PsgComplain> GetPassnegerComplain(int flightType, const QString &psgId);

    // The passengers of the current leg (currentLegIndex): on the first leg those boarding at its
    // departure, on later legs those leaving at its arrival; nobody when the index names no leg.
    QList<_PassengerEntity> removePassenerObject(const QList<_FlightEntity> &legs,
                                                 const QList<_PassengerEntity> &passengers);
    // First class, business, economy and the total ("总计") of the current leg's passengers.
    QList<CabinStatistic> GetCabinList(const QList<_FlightEntity> &legs, const QList<_PassengerEntity> &passengers);
    // One statistic per cabin of the first leg ("F/J/Y"), then the total.
    QList<CabinStatistic> GetCurrCabinList(const QList<_FlightEntity> &legs,
                                           const QList<_PassengerEntity> &passengers);

    // Seat view, upgrade prices, crew. A null destationSeat leaves the destination cabin open.
    std::optional<_SeatViewEntity> GetSeatView(const QString &flightNo, int flightType);
    QList<_SeatUpGradePrice> GetSeatUpPriceByFlight(const QString &flightNo, const QString &flightdate,
                                                    const QString &departAirport, const QString &arrivalAirport,
                                                    const QString &orginalSeat, const QString &destationSeat);
    QList<_CrewEntity> GetCrewGroupByFlight(const QString &flightNo, const QString &flightdate,
                                            const QString &departAirport, const QString &arrivalAirport);

    // Station, catalogue and supplies. nullopt answers "nil" where the caller tells none from empty.
    std::optional<QList<_MeteoEntity>> GetMeteo(const QString &flightNo, int flightType);
    std::optional<QList<_WeatherEntity>> GetWeather(const QString &flightNo, int flightType);
    QList<_WeatherEntity> GetWeatherByPlacename(const QString &placeName, int flightType);
    QList<_ProductEntity> GetProductByTitle(const QString &title);
    QList<_StationContactEntity> GetStationContactByName(const QString &name);
    std::optional<QList<_SupplyInvEntity>> GetSupplyList(const QString &flightNo, int flightType);
    std::optional<QList<_SupplyInvEntity>> GetSupplyList(const QString &flightNo, int flightType,
                                                         const QString &segment);
    std::optional<_SupplyInvEntity> GetSupplyList(const QString &proCode);
    std::optional<SupplyItemsBySheet> GetAirSupply(const QString &proCode);
    std::optional<SupplyItemsBySheet> GetAirSupply(const QString &flightNo, int flightType, const QString &segment);
    std::optional<_MealEntity> GetMeal(const QString &flightNo, int flightType);
    QList<_FlightRecordEntity> GetFlightRecord(const QString &content);
    std::optional<_AirportEntity> GetAirportByCity(const QString &city);

    // ---- Store health ----
    // True when the store file reads as a database (a missing or empty file does: it is made on first use).
    bool StoreIsUsable();
    // Set by a step that found the store unreadable: it did nothing, and the synchronisation must stop.
    bool StoreDamaged() const { return m_storeDamaged; }
    // What the crew is told then: the store is damaged and is reset in the settings.
    static QString DamagedStoreMessage();

    // ---- Synchronisation steps (sync/steps/) ----
    // One step (1-10) of a flight's synchronisation; other numbers only run the schema upgrade. Blocks
    // on its web-service calls; meant for a worker thread. A failed download keeps its kind as stored and
    // logs a failure line. A store that is not a database stops the step before it touches anything: it
    // logs DamagedStoreMessage() and sets StoreDamaged(), and the caller ends the synchronisation. Answers
    // the warnings the step raised, for the caller to show.
    SyncWarnings DownloadLite(const QString &flightNo, int flightType, int serviceTypeNum);
    // Steps 1 to 8 on the calling thread; answers their warnings in order.
    SyncWarnings DownloadAll(const QString &flightNo, int flightType);
    // True when at least one row of that day is stored.
    bool isWeatherSaved(uint flightType);
    bool isStationContactSaved(uint flightType);
    bool isMealSaved(uint flightType);
    bool isProductSaved(uint flightType);
    bool isAirportSaved(uint flightType);

private:
    void runStep(const QString &flightNo, int flightType, int serviceTypeNum);
    QString dayKey(qint64 offsetSeconds) const;
    bool saveFlightRow(const QString &query, const QString &fltNbr, const QJsonObject &seg, const QJsonObject &leg,
                       const QString &legId, int segSeq, bool withSegment);
    QString flightCondition(const QString &flightId) const;
    // The manifest import of a reply already read (its root a non-empty array).
    bool savePassengers(const JsonReply &doc, const QString &flightNo, int flightType);

    mutable QMutex m_logMutex;
    QString m_logMessage;
    SyncWarnings m_warnings;
    std::atomic<bool> m_storeDamaged{false};
};
