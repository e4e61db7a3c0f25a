#pragma once

#include "forms/common/FormCheck.h"

#include <QDateTime>
#include <QMap>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

class _PassengerEntity;

// The rules of the service-event form, without widgets.
namespace EventRules
{
// Category buttons: 0 type, 1 severity, 2 day, 3 status.
constexpr int kDayTag = 2;
// The code-table category of tags 0, 1 and 3 ("" otherwise) and the event-entry key of tags 0 to 3.
QString categoryOfTag(int tag);
QString eventKeyOfTag(int tag);
// The options of a tag: its code-table category, or for the day the three days built from now.
QVariantList optionsOfTag(int tag, const QDateTime &now);
// "今日", "昨日", "前日", each coded as the service's date text of now less 0, 1 and 2 days.
QVariantList dayOptions(const QDateTime &now);

// Description required and under 251 UTF-16 units (marks "txtEventDescription"); a day picked.
FormCheck check(const QString &description, bool dayPicked);
// The description as stored: the text, " DS", the source mark ("[ECIF]" for a passenger with a customer
// profile, "[DCS]" otherwise) and a blank.
QString storedDescription(const QString &description, const QString &withEcif);

// The queued record: "FLIGHTINFO" and "PASSENGERSERVICEEVENTINFO" with one event. picks maps a tag's
// decimal text to the picked code; type, severity and status are left out when not picked.
QVariantMap record(const _PassengerEntity &passenger, const QMap<QString, QString> &picks, const QString &description,
                   const QDateTime &savedAt);
} // namespace EventRules
