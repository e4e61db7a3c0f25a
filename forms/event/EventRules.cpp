/*
 * Keeps the service-event form's rules as plain functions. They decide which options each category
 * tag offers and what a save must contain. They also build the queued record from the passenger,
 * the picks and the description. Tags map to code-table categories and event-entry keys through
 * two switches, and the day tag is handled apart from both.
 */
#include "forms/event/EventRules.h"

#include "forms/common/LeafText.h"
#include "forms/common/PassengerIndividual.h"
#include "store/CodeTable.h"
#include "store/Common.h"
#include "store/records/PassengerEntity.h"

namespace EventRules
{

QString categoryOfTag(int tag)
{
    switch (tag) {
    case 0:
        return QStringLiteral("服务事件类型");
    case 1:
        return QStringLiteral("事件严重级别");
    case 3:
        return QStringLiteral("一般服务事件状态");
    // Tag 2 has no category because optionsOfTag answers it before asking; any other unknown tag
    // gets an empty option list.
    default:
        return QString(QLatin1String(""));
    }
}

QString eventKeyOfTag(int tag)
{
    switch (tag) {
    case 0:
        return QStringLiteral("EVENTTYPE");
    case 1:
        return QStringLiteral("EVENTSEVERITY");
    case 2:
        return QStringLiteral("EVENTDATE");
    case 3:
        return QStringLiteral("EVENTSTATUS");
    default:
        return QString(QLatin1String(""));
    }
}

QVariantList dayOptions(const QDateTime &now)
{
    const char *names[] = {"今日", "昨日", "前日"};
    QVariantList days;
    // Exact multiples of 86400 seconds are taken off, so the time of day is kept: when now is
    // 09:30, the second option is yesterday at 09:30.
    for (int i = 0; i < 3; ++i)
        days.append(
            QVariantMap{{QStringLiteral("chn"), QString::fromUtf8(names[i])},
                        {QStringLiteral("code"), Common::getDotNetJSONStringFromNsDate(now.addSecs(-86400 * i))}});
    return days;
}

QVariantList optionsOfTag(int tag, const QDateTime &now)
{
    // The day tag is served before the category lookup.
    if (tag == kDayTag)
        return dayOptions(now);
    const QString category = categoryOfTag(tag);
    return category.isEmpty() ? QVariantList() : CodeTable::entries(category);
}

FormCheck check(const QString &description, bool dayPicked)
{
    FormCheck result;
    // Length counts QString units: 250 passes, 251 fails.
    if (description.isEmpty())
        result.fail(QStringLiteral("事件说明未填写"), {QStringLiteral("txtEventDescription")});
    else if (description.size() >= 251)
        result.fail(QStringLiteral("事件说明内容太长"), {QStringLiteral("txtEventDescription")});
    // This check runs whatever the description gave, so an empty description and no day both fail;
    // no input name is marked for the day.
    if (!dayPicked)
        result.fail(QStringLiteral("请输入事件日期"));
    return result;
}

QString storedDescription(const QString &description, const QString &withEcif)
{
    // Only exactly "1" gives the ECIF mark; "" or any other text gives DCS. Example: "late" with
    // "1" gives "late DS[ECIF] ".
    const QString mark = withEcif == QLatin1String("1") ? QStringLiteral("[ECIF]") : QStringLiteral("[DCS]");
    return QStringLiteral("%1 DS%2 ").arg(description, mark);
}

QVariantMap record(const _PassengerEntity &passenger, const QMap<QString, QString> &picks, const QString &description,
                   const QDateTime &savedAt)
{
    const QVariantMap flight{{QStringLiteral("FLIGHTNUMBER"), leafText(passenger.flightId())},
                             {QStringLiteral("FNPOSTFIX"), QString(QLatin1String(""))},
                             {QStringLiteral("DEPARTUREDATE"), leafText(passenger.flightDate())},
                             {QStringLiteral("DEPARTUREAIRPORT"), leafText(passenger.departCityCode())},
                             {QStringLiteral("ARRIVEAIRPORT"), leafText(passenger.arrivalCityCode())}};
    QVariantMap individual;
    PassengerIndividual::addRegistration(individual, passenger);
    individual.insert(QStringLiteral("CHINESENAME"), leafText(passenger.chineseName()));
    individual.insert(QStringLiteral("ENGLISHNAME"), leafText(passenger.passengerName()));
    individual.insert(QStringLiteral("TELEPHONENO"), leafText(passenger.passengerTel()));

    QVariantMap event;
    // Tag 2 is left out here because its key is written below, picked or not.
    for (int tag : {0, 1, 3}) {
        const auto it = picks.constFind(QString::number(tag));
        if (it != picks.constEnd())
            event.insert(eventKeyOfTag(tag), leafText(it.value()));
    }
    event.insert(QStringLiteral("EVENTREFERENCE"), QString(QLatin1String("")));
    // Without a day pick, picks.value gives a null text and the date is stored as "".
    event.insert(QStringLiteral("EVENTDATE"), leafText(picks.value(QString::number(kDayTag))));
    event.insert(QStringLiteral("EVENTRECORDDATE"), Common::getDotNetJSONStringFromNsDate(savedAt));
    event.insert(QStringLiteral("PRMFLIGHTNUMBER"), leafText(passenger.flightId()));
    event.insert(QStringLiteral("EVENTDESCRIPTION"), storedDescription(description, passenger.WithECIF));

    // SERVICEEVENT is a list holding the single event.
    const QVariantMap info{{QStringLiteral("INDIVIDUAL"), individual},
                           {QStringLiteral("SERVICEEVENT"), QVariantList{event}}};
    return {{QStringLiteral("FLIGHTINFO"), flight}, {QStringLiteral("PASSENGERSERVICEEVENTINFO"), info}};
}

} // namespace EventRules
