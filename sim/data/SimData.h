#pragma once
#include <QByteArray>
#include <QDate>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>

// One page (or redirect) of the crew portal.
struct SimPage {
    int status = 404; // 200, 302, 404 ...
    QByteArray contentType = "text/html; charset=utf-8";
    QByteArray body; // UTF-8 HTML
    QList<QPair<QByteArray, QByteArray>>
        headers; // extra headers, e.g. {"Location", "/portal/v2/index2.do"}, {"Set-Cookie", "..."}
};

// The data behind vako-sim: fixture flights, station and catalogue data, and the crew portal's pages.
//
// Fixture flights live on fixed days relative to today() (see flightLines()):
//   QV1234  PEK-SHA-CAN, two legs, A321, 61 manifest entries; yesterday, today and tomorrow
//   QV987   PEK-LAX, A380, 430 passengers with customer-profile histories; today and tomorrow
//   QV1231  CAN-PEK, one leg sent without segments; no manifest ("[]"), seat view "HostBusy",
//           no flight plan (empty hash); yesterday, today and tomorrow
//
// Answers of service "main" when there is nothing to answer:
//   - malformed "fltn"/"flightNo" -> "ERR:InvalidFlightNO"; malformed date -> "ERR:InvalidDate";
//   - a well-formed flight that does not fly that day, or has none of the data asked for -> "[]";
//   - SearchPlanFlightHash / SearchPlanFlightHashToday -> "" (empty text) when there is no flight plan,
//     because the client takes any non-empty answer for a hash;
//   - GetUpgPrices with no priced leg -> {"resCode":"20001",...} with an empty "flightSegICabinArray";
//     an "input" that is not a JSON array -> "ERR:InvalidInput".
// Operations without a "fltdate" (…Today, GetSeatView(fltn), GetVakoByFltn, ...) use today;
// …Yesterday ones use yesterday.
class SimData
{
public:
    SimData();

    // "Today" of the simulator: the server calls this before load() with the --today value
    // or QDate::currentDate(). Fixture flights are placed relative to it (yesterday/today/tomorrow).
    void setToday(const QDate &today);
    QDate today() const;

    // Loads the fixtures: empty = built-in (resources), else the directory. false when unreadable.
    bool load(const QString &fixtureDirOrEmpty = QString());

    // Reply text of one operation: exactly the text that goes inside the <OpResult> element
    // (JSON text, "[]", "ERR:...", "Hello World", "HostBusy", ...), unescaped; the server escapes it.
    // Null QString = this service has no such operation (the server then answers a SOAP fault).
    //   service "main"     : the main web service
    //   service "supplies" : "IF03" (ProvideNum) -> {"Y":{"RecState":...,"RecUser":...,"RecTime":...},...};
    //                        an unknown sheet number -> "{}"
    //   service "airvend"  : "query" (input = the raw <query> XML) -> the cabin price JSON of that leg
    QString answer(const QString &operation, const QMap<QString, QString> &params, const QString &service) const;

    // One line per fixture flight and day, printed at start-up: "flight QV5101 day 2024-05-01".
    QStringList flightLines() const;

    // Crew portal. method "GET" or "POST"; path as requested (no query); params = decoded query and
    // form fields (sign-on posts "userCode" and "password"); cookies = the request's cookies.
    // Unknown path -> status 404.
    SimPage portalPage(const QByteArray &method, const QString &path, const QMap<QString, QString> &params,
                       const QMap<QString, QString> &cookies) const;

private:
    struct Flight {
        QString number;       // carrier and number, "QV1234"
        QString digits;       // number without carrier and leading zeros, "1234"
        QList<int> days;      // 0 yesterday, 1 today, 2 tomorrow
        QJsonObject def;      // the fixture entry (templates)
        QJsonObject manifest; // one manifest element with every passenger expanded; empty when none
        QString rawSupplyState; // the fixture's "supplyState" text in its own member order
    };

    QString mainAnswer(const QString &op, const QMap<QString, QString> &params) const;
    QString suppliesState(const QString &sheet) const;
    QString cabinPrices(const QString &requestXml) const;

    const Flight *findFlight(const QString &number, int dayIndex) const;
    QString flightPart(const Flight &f, int dayIndex, const QString &part) const;
    QString manifestText(const Flight &f, int dayIndex) const;
    QString globalPart(const QString &key) const;
    QString flightList(const QString &prefix, int dayIndex) const;
    QJsonArray pricedLegs(const QList<QPair<QString, QString>> &legs) const;
    QString planHash(const Flight &f, int dayIndex) const;

    QString render(const QString &text, int dayIndex) const;
    QDate dayOf(int dayIndex) const { return m_today.addDays(dayIndex - 1); }

    // Portal pages (SimPortal.cpp).
    QString portalAccountName(const QMap<QString, QString> &cookies) const;
    QByteArray htmlPage(const QString &name, const QMap<QString, QString> &fields) const;
    QString portalMenu() const;
    QString taskList() const;
    SimPage taskPage(const QString &flight, const QString &dayKey) const;

    QDate m_today;
    QList<Flight> m_flights;
    QJsonObject m_stations;
    QJsonObject m_portal;
    QHash<QString, QString> m_html;
    mutable QHash<QString, QString> m_cache; // rendered parts by "flight|day|part"
};
