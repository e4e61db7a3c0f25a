#pragma once

#include "platform/seams/LocalNotifications.h"

#include <QDateTime>
#include <QList>
#include <QString>

// The two reminders of a synchronised leg: 15 minutes before its expected departure (to synchronise
// again) and 15 minutes after its expected arrival (to upload what was recorded).
namespace SyncReminders {

// "yyyy-MM-dd HH:mm" in the device's time zone; invalid when it does not parse.
QDateTime parseLegTime(const QString &text);

// The reminders still ahead of now for a leg's expected times. lastUpdate: seconds since 1970 of
// the last synchronisation as the settings file keeps it (text; not above 0 or unreadable counts 0).
QList<LocalNotification> remindersFor(const QString &flightNo, const QString &expectStartTime,
                                      const QString &expectEndTime, const QString &lastUpdate, const QDateTime &now);

} // namespace SyncReminders
