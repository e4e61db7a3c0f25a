/*
 * Gives each operation of the main SOAP service a blocking method that fills in its parameters and
 * returns the reply's result text. Every method goes through one SOAPObject member whose service
 * URL and action namespace the constructor sets once, so later settings changes need a new
 * instance. Most methods use call; the four methods ending in "1" use callFixed, and one returns
 * UTF-8 bytes instead. Several method names differ from the operation they send, so search by the
 * operation string.
 */
#include "sync/soap/OrvanService.h"

#include "sync/soap/ServiceSettings.h"
#include "platform/Clock.h"

namespace
{
// Parameter names shared by the flight-number and date queries.
const QString kFltn = QStringLiteral("fltn");
const QString kFltDate = QStringLiteral("fltdate");

// Removes every ampersand, so "A&B" is sent as "AB"; used only by the two order submissions.
QString withoutAmpersands(const QString &text)
{
    return QString(text).remove(QLatin1Char('&'));
}
} // namespace

OrvanService::OrvanService()
{
    m_soapObject.setServiceURL(ServiceSettings::serviceURL());
    m_soapObject.setSOAPActionURL(ServiceSettings::serviceNamespace());
}

// Only the service URL changes; the action namespace set by the constructor stays.
void OrvanService::useTestServer(bool)
{
    m_soapObject.setServiceURL(ServiceSettings::testServiceURL());
}

QString OrvanService::ConvertTypeToDateStr(int flightType)
{
    // The day is now shifted by flightType minus one whole days of 86400 seconds, then taken in
    // local time: 1 gives today, 0 yesterday, 2 tomorrow. The cast to qint64 comes before the
    // multiplication, so a large flightType does not overflow int.
    const QDate day = Clock::currentDateTime().addSecs(qint64(flightType - 1) * 86400).toLocalTime().date();
    // Month and day are padded to two digits, giving yyyy-MM-dd.
    return QStringLiteral("%1-%2-%3")
        .arg(day.year())
        .arg(day.month(), 2, 10, QLatin1Char('0'))
        .arg(day.day(), 2, 10, QLatin1Char('0'));
}

QString OrvanService::call(const QString &operation, const SOAPParameters &params)
{
    // ResultText asks SOAPObject for the reply's result as text, and the variant becomes the
    // QString that every wrapper returns.
    return m_soapObject.SendSOAPMessage(operation, params, SOAPObject::ResultText).toString();
}

QString OrvanService::callFixed(const QString &operation, const SOAPParameters &params)
{
    // Same as call, but through SendSOAPMessage1; only the four methods ending in "1" use it.
    return m_soapObject.SendSOAPMessage1(operation, params, SOAPObject::ResultText).toString();
}

QString OrvanService::GetDataByFltnAndFltDate(const QString &operation, const QString &fltn, const QString &date)
{
    // The date goes out as the caller gives it; only the flightType overloads build it, as
    // yyyy-MM-dd.
    return call(operation, {{kFltn, fltn}, {kFltDate, date}});
}

QString OrvanService::HelloWorld()
{
    return call(QStringLiteral("HelloWorld"));
}
QString OrvanService::GetAnnouncement()
{
    return call(QStringLiteral("GetAnnouncement"));
}

QString OrvanService::GetFlightInfoSmap(const QString &fltn, int flightType)
{
    // flightType is turned into a date first, so flightType 1 asks for today's flights.
    return GetFlightInfoSmap(fltn, ConvertTypeToDateStr(flightType));
}

QString OrvanService::GetFlightInfoSmap(const QString &fltn, const QString &date)
{
    return GetDataByFltnAndFltDate(QStringLiteral("GetFlightInfoSmap"), fltn, date);
}

QString OrvanService::GetFlightInfoList(const QString &fltn, int flightType)
{
    return GetFlightInfoList(fltn, ConvertTypeToDateStr(flightType));
}

QString OrvanService::GetFlightInfoList(const QString &fltn, const QString &date)
{
    return GetDataByFltnAndFltDate(QStringLiteral("GetFlightInfoList"), fltn, date);
}

QString OrvanService::GetFoisFlight(const QString &fltn, const QString &date)
{
    return GetDataByFltnAndFltDate(QStringLiteral("GetFoisFlight"), fltn, date);
}

QString OrvanService::GetUpgPrices(const QString &input)
{
    return call(QStringLiteral("GetUpgPrices"), {{QStringLiteral("input"), input}});
}

QString OrvanService::GetCrewGroup(const QString &flightDate, const QString &flightNO, const QString &depCode,
                                   const QString &arrCode)
{
    // The operation sent is GetCrewAssign, and its parameters have their own names instead of fltn
    // and fltdate.
    return call(QStringLiteral("GetCrewAssign"), {{QStringLiteral("flightDate"), flightDate},
                                                  {QStringLiteral("flightNo"), flightNO},
                                                  {QStringLiteral("departPortCode3"), depCode},
                                                  {QStringLiteral("arrivalPortCode3"), arrCode}});
}

QString OrvanService::GetPassengersSmapEcifFfp(const QString &fltn, const QString &date)
{
    return GetDataByFltnAndFltDate(QStringLiteral("GetPassengersSmapEcifFfp"), fltn, date);
}

QByteArray OrvanService::GetPassengersSmapEcifFfpUtf8(const QString &fltn, const QString &date)
{
    // Same operation and parameters as GetPassengersSmapEcifFfp, but returns the bytes
    // SendSOAPMessageUtf8 gives instead of the result text.
    return m_soapObject.SendSOAPMessageUtf8(QStringLiteral("GetPassengersSmapEcifFfp"), {{kFltn, fltn}, {kFltDate, date}});
}

QString OrvanService::GetSeatView(const QString &fltn, const QString &date)
{
    return GetDataByFltnAndFltDate(QStringLiteral("GetSeatView"), fltn, date);
}

QString OrvanService::GetAptContacts()
{
    return call(QStringLiteral("GetAptContacts"));
}

QString OrvanService::GetMealList(const QString &fltn, const QString &date)
{
    // prod is always sent, with a null value.
    return call(QStringLiteral("GetMealList"), {{kFltn, fltn}, {kFltDate, date}, {QStringLiteral("prod"), QString()}});
}

QString OrvanService::GetProduct()
{
    return call(QStringLiteral("GetProduct"));
}

QString OrvanService::SearchPlanFlightHash(const QString &fltn, const QString &date)
{
    return GetDataByFltnAndFltDate(QStringLiteral("SearchPlanFlightHash"), fltn, date);
}

QString OrvanService::SearchPlanFlight(const QString &fltn, const QString &date)
{
    return GetDataByFltnAndFltDate(QStringLiteral("SearchPlanFlight"), fltn, date);
}

QString OrvanService::GetWeatherForecastAll()
{
    return call(QStringLiteral("GetWeatherForecastAll"));
}
QString OrvanService::GetAppVersion()
{
    return call(QStringLiteral("GetAppVersion"));
}

QString OrvanService::SubmitMemberCardInfo(const QString &cardInput)
{
    // The operation sent is SubmitPassengerCardInfo.
    return call(QStringLiteral("SubmitPassengerCardInfo"), {{QStringLiteral("cardInput"), cardInput}});
}

QString OrvanService::SubmitPPreInfo(const QString &PPreInput)
{
    return call(QStringLiteral("SubmitPPreInfo"), {{QStringLiteral("PPreInput"), PPreInput}});
}

QString OrvanService::SubmitPseInfo(const QString &PSEInput)
{
    // The operation sent is SubmitPassengerServiceEventInfo.
    return call(QStringLiteral("SubmitPassengerServiceEventInfo"), {{QStringLiteral("PSEInput"), PSEInput}});
}

QString OrvanService::SubmitFeedback(const QString &input)
{
    return call(QStringLiteral("SubmitFeedback"), {{QStringLiteral("input"), input}});
}

QString OrvanService::SubmitFlightOrders(const QString &input)
{
    // Every ampersand in the orders is removed before sending.
    return call(QStringLiteral("SubmitFlightOrders"), {{QStringLiteral("input"), withoutAmpersands(input)}});
}

QString OrvanService::SubmitMealList(const QString &data, const QString &sheetId)
{
    // The sheet id comes before the data in the parameter list.
    return call(QStringLiteral("SubmitMealList"), {{QStringLiteral("id"), sheetId}, {QStringLiteral("data"), data}});
}

QString OrvanService::GetPassengersSmapECIF(const QString &fltn, const QString &date)
{
    return GetDataByFltnAndFltDate(QStringLiteral("GetPassengersSmapECIF"), fltn, date);
}

QString OrvanService::GetFoisServiceFlight(const QString &fltn, const QString &date)
{
    return GetDataByFltnAndFltDate(QStringLiteral("GetFoisServiceFlight"), fltn, date);
}

QString OrvanService::GetVakoByFltn(const QString &fltn)
{
    return call(QStringLiteral("GetVakoByFltn"), {{kFltn, fltn}});
}

QString OrvanService::GetAocFlightsByFltn(const QString &fltn)
{
    return call(QStringLiteral("GetAocFlightsByFltn"), {{kFltn, fltn}});
}

QString OrvanService::GetAocCityPair(const QString &fltn)
{
    return call(QStringLiteral("GetAocCityPair"), {{kFltn, fltn}});
}

QString OrvanService::GetPassengersToday(const QString &fltn)
{
    // The operation sent is GetPassengersTodayECIF, with no date parameter.
    return call(QStringLiteral("GetPassengersTodayECIF"), {{kFltn, fltn}});
}

QString OrvanService::GetPassengersYesterday(const QString &fltn)
{
    // Likewise the operation sent is GetPassengersYesterdayECIF.
    return call(QStringLiteral("GetPassengersYesterdayECIF"), {{kFltn, fltn}});
}

QString OrvanService::GetSeatView(const QString &fltn)
{
    // Same operation as the two-argument GetSeatView, but with fltn only and no fltdate.
    return call(QStringLiteral("GetSeatView"), {{kFltn, fltn}});
}

QString OrvanService::GetSeatViewYesterday(const QString &fltn)
{
    return call(QStringLiteral("GetSeatViewYesterday"), {{kFltn, fltn}});
}

QString OrvanService::GetFlightStatus(const QString &fltn)
{
    return call(QStringLiteral("GetFlightStatus"), {{kFltn, fltn}});
}
QString OrvanService::GetMeal(const QString &fltn)
{
    return call(QStringLiteral("GetMeal"), {{kFltn, fltn}});
}
QString OrvanService::GetMeteo(const QString &apts)
{
    return call(QStringLiteral("GetMeteo"), {{QStringLiteral("apts"), apts}});
}

QString OrvanService::GetFlightNotificationToday(const QString &fltn)
{
    // The operation sent is SearchPlanFlightToday, with no date parameter.
    return call(QStringLiteral("SearchPlanFlightToday"), {{kFltn, fltn}});
}

QString OrvanService::GetFlightNotificationHash(const QString &fltn)
{
    // The operation sent is SearchPlanFlightHashToday.
    return call(QStringLiteral("SearchPlanFlightHashToday"), {{kFltn, fltn}});
}

QString OrvanService::GetDelayToday()
{
    return call(QStringLiteral("GetDelayToday"));
}
QString OrvanService::GetAptInfo()
{
    return call(QStringLiteral("GetAptInfo"));
}
QString OrvanService::GetPlistVersion()
{
    return call(QStringLiteral("GetPlistVersion"));
}

QString OrvanService::SubmitPassengerUpgrade(const QString &input)
{
    return call(QStringLiteral("SubmitPassengerUpgradeInfo"), {{QStringLiteral("input"), input}});
}

QString OrvanService::SubmitFfpShopOrders(const QString &input)
{
    // Ampersands are removed, as for SubmitFlightOrders.
    return call(QStringLiteral("SubmitFfpShopOrders"), {{QStringLiteral("input"), withoutAmpersands(input)}});
}

QString OrvanService::GetPassengerInfoVKDBToday1(const QString &fltn)
{
    return callFixed(QStringLiteral("GetPassengerInfoVKDBToday"), {{kFltn, fltn}});
}

QString OrvanService::GetAocFlightsByFltn1(const QString &fltn)
{
    // This sends GetFlightInfoSmapToday, not GetAocFlightsByFltn, and goes through callFixed.
    return callFixed(QStringLiteral("GetFlightInfoSmapToday"), {{kFltn, fltn}});
}

QString OrvanService::GetAocFlightsBySubFltn1(const QString &fltn)
{
    // Sends GetFlightInfoListToday through callFixed.
    return callFixed(QStringLiteral("GetFlightInfoListToday"), {{kFltn, fltn}});
}

QString OrvanService::GetPassengersTodayECIF1(const QString &fltn)
{
    // Sends GetPassengersSmapTodayECIF through callFixed.
    return callFixed(QStringLiteral("GetPassengersSmapTodayECIF"), {{kFltn, fltn}});
}
