#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QMutex>
#include <QString>
#include <QVariantMap>

// The store facade: the one class through which the rest of the program downloads a flight's data
// into the store and reads it back. Every screen that reads the store makes its own DataManager; the
// main frame makes one per synchronisation. The imports write through the persistence layer's shared
// connection; each import's deletes and inserts run in one transaction that holds the layer's lock,
// so a reply that fails never leaves a kind half-replaced and no other thread's statement lands inside.
//
// Replies are the web-service client's result texts: a null QString for a transport failure, "" and
// "[]" for no data, "ERR..." for a server-side error, else JSON.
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

    // ---- Store queries ----
    // (declared here, defined in sync/query/)

    // ---- Synchronisation steps ----
    // (declared here, defined in sync/steps/)

private:
    QString dayKey(qint64 offsetSeconds) const;
    bool saveFlightRow(const QString &query, const QString &fltNbr, const QJsonObject &seg, const QJsonObject &leg,
                       const QString &legId, int segSeq, bool withSegment);
    QString flightCondition(const QString &flightId) const;

    mutable QMutex m_logMutex;
    QString m_logMessage;
};
