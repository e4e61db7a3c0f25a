/*
 * Builds a leg's departure and arrival reminders from its expected times given as text. Only
 * reminders whose fire time is still after now are kept. The departure reminder also tells how
 * long ago the last synchronisation was.
 */
#include "shell/sync/SyncReminders.h"

#include "store/Config.h"

#include <QTimeZone>

#include <cmath>

namespace SyncReminders {

namespace
{
// Fifteen minutes, taken off the departure and added to the arrival.
constexpr qint64 kLeadSeconds = 900;
}

QDateTime parseLegTime(const QString &text)
{
    // Empty text gives an invalid time without parsing; any invalid time means no reminder for
    // that end of the leg.
    if (text.isEmpty())
        return {};
    // Local wall-clock time of the device.
    return QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm"));
}

QList<LocalNotification> remindersFor(const QString &flightNo, const QString &expectStartTime,
                                      const QString &expectEndTime, const QString &lastUpdate, const QDateTime &now)
{
    QList<LocalNotification> reminders;
    const QDateTime departure = parseLegTime(expectStartTime);
    if (departure.isValid()) {
        const QDateTime fire = departure.addSecs(-kLeadSeconds);
        // A leg departing within 15 minutes of now gets no departure reminder, because its fire
        // time has already passed.
        if (fire > now) {
            bool ok = false;
            const double last = lastUpdate.toDouble(&ok);
            const double fireSeconds = double(fire.toMSecsSinceEpoch()) / 1000.0;
            // Absolute gap in seconds between the last synchronisation and the fire time; last
            // 1000 and fire at 4600 give 3600, and an unreadable or non-positive value gives 0.
            const double duration = ok && last > 0 ? std::fabs(last - fireSeconds) : 0;
            LocalNotification n;
            n.fireDate = fire;
            n.timeZone = QTimeZone::systemTimeZone();
            n.alertAction = QStringLiteral("同步最新信息");
            n.alertBody = QStringLiteral("%1 还有15分钟起飞，上次同步是%2前，再过去看看。")
                              .arg(flightNo, Config::GetTimeString(duration));
            // Only the departure reminder sets a badge number; the arrival one leaves it unset.
            n.applicationIconBadgeNumber = -1;
            n.hasBadgeNumber = true;
            reminders.append(n);
        }
    }
    const QDateTime arrival = parseLegTime(expectEndTime);
    if (arrival.isValid()) {
        const QDateTime fire = arrival.addSecs(kLeadSeconds);
        if (fire > now) {
            LocalNotification n;
            n.fireDate = fire;
            n.timeZone = QTimeZone::systemTimeZone();
            n.alertAction = QStringLiteral("提交上传信息");
            n.alertBody = QStringLiteral("%1 已经到港，是否还有信息需要上传？过去看看。").arg(flightNo);
            reminders.append(n);
        }
    }
    return reminders;
}

} // namespace SyncReminders
