#pragma once

#include "sync/soap/SOAPObject.h"

#include <QString>

// Client of the airline's main web service: one method per operation. Every method blocks until the
// reply or the time-out and answers the result text unchanged: the JSON text, "" or "[]" for no data,
// a text beginning "ERR" for a server-side error, the operation's own plain text ("Hello World", "OK"),
// or a null QString when the call failed (no connection, time-out, fault, unreadable reply).
class OrvanService
{
public:
    // Points the transport at the production endpoint and the service namespace of the settings.
    OrvanService();

    // Switches to the test endpoint; the argument is ignored.
    void useTestServer(bool = true);

    SOAPObject &soapObject() { return m_soapObject; }
    const SOAPObject &soapObject() const { return m_soapObject; }
    void setSoapObject(const SOAPObject &soapObject) { m_soapObject = soapObject; }

    // The web service's date text ("2014-03-07") of yesterday, today or tomorrow (flightType 0, 1, 2).
    static QString ConvertTypeToDateStr(int flightType);

    // Any operation taking "fltn" and "fltdate".
    QString GetDataByFltnAndFltDate(const QString &operation, const QString &fltn, const QString &date);

    // Operations in use.
    QString HelloWorld();
    QString GetAnnouncement();
    QString GetFlightInfoSmap(const QString &fltn, int flightType);
    QString GetFlightInfoSmap(const QString &fltn, const QString &date);
    QString GetFlightInfoList(const QString &fltn, int flightType);
    QString GetFlightInfoList(const QString &fltn, const QString &date);
    QString GetFoisFlight(const QString &fltn, const QString &date);
    QString GetUpgPrices(const QString &input);
    QString GetCrewGroup(const QString &flightDate, const QString &flightNO, const QString &depCode,
                         const QString &arrCode);
    QString GetPassengersSmapEcifFfp(const QString &fltn, const QString &date);
    // The same manifest as the UTF-8 bytes the import reads (null when the call failed).
    QByteArray GetPassengersSmapEcifFfpUtf8(const QString &fltn, const QString &date);
    QString GetSeatView(const QString &fltn, const QString &date);
    QString GetAptContacts();
    QString GetMealList(const QString &fltn, const QString &date);
    QString GetProduct();
    QString SearchPlanFlightHash(const QString &fltn, const QString &date);
    QString SearchPlanFlight(const QString &fltn, const QString &date);
    QString GetWeatherForecastAll();
    QString GetAppVersion();
    QString SubmitMemberCardInfo(const QString &cardInput);
    QString SubmitPPreInfo(const QString &PPreInput);
    QString SubmitPseInfo(const QString &PSEInput);
    QString SubmitFeedback(const QString &input);
    // Every "&" is deleted from the order JSON before it is sent.
    QString SubmitFlightOrders(const QString &input);
    QString SubmitMealList(const QString &data, const QString &sheetId);

    // Operations offered for completeness.
    QString GetPassengersSmapECIF(const QString &fltn, const QString &date);
    QString GetFoisServiceFlight(const QString &fltn, const QString &date);
    QString GetVakoByFltn(const QString &fltn);
    QString GetAocFlightsByFltn(const QString &fltn);
    QString GetAocCityPair(const QString &fltn);
    QString GetPassengersToday(const QString &fltn);
    QString GetPassengersYesterday(const QString &fltn);
    QString GetSeatView(const QString &fltn);
    QString GetSeatViewYesterday(const QString &fltn);
    QString GetFlightStatus(const QString &fltn);
    QString GetMeal(const QString &fltn);
    QString GetMeteo(const QString &apts);
    QString GetFlightNotificationToday(const QString &fltn);
    QString GetFlightNotificationHash(const QString &fltn);
    QString GetDelayToday();
    QString GetAptInfo();
    QString GetPlistVersion();
    QString SubmitPassengerUpgrade(const QString &input);
    QString SubmitFfpShopOrders(const QString &input);
    // Through the transport's fixed production endpoint.
    QString GetPassengerInfoVKDBToday1(const QString &fltn);
    QString GetAocFlightsByFltn1(const QString &fltn);
    QString GetAocFlightsBySubFltn1(const QString &fltn);
    QString GetPassengersTodayECIF1(const QString &fltn);

private:
    QString call(const QString &operation, const SOAPParameters &params = {});
    QString callFixed(const QString &operation, const SOAPParameters &params);

    SOAPObject m_soapObject;
};
