/*
 * Schedules reminders on single-shot timers and hands each fired one to the delegate; the
 * process-wide instance can be swapped, carrying the delegate across. Each reminder has an entry
 * in m_pending, and a timer callback acts only while its entry is still listed, so cancelling
 * makes queued callbacks harmless.
 */
#include "platform/seams/LocalNotifications.h"

#include "platform/Clock.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

namespace {
LocalNotifications *g_notifications = nullptr;
// A timer's longest wait; longer waits re-arm on expiry.
const qint64 kMaxWaitMs = 24LL * 3600 * 1000;
} // namespace

LocalNotifications *LocalNotifications::instance()
{
    static TimerLocalNotifications *real = new TimerLocalNotifications;
    return g_notifications ? g_notifications : real;
}

void LocalNotifications::setInstance(LocalNotifications *notifications)
{
    LocalNotifications *previous = instance();
    g_notifications = notifications;
    // The delegate is copied only when the instance really changes and the new one has none set,
    // so a delegate set on it beforehand is kept.
    if (instance() != previous && !instance()->m_delegate)
        instance()->m_delegate = previous->m_delegate;
}

void LocalNotifications::deliver(const LocalNotification &notification)
{
    if (m_delegate)
        m_delegate(notification);
}

struct TimerLocalNotifications::Pending {
    LocalNotification notification;
    QPointer<QTimer> timer;
};

TimerLocalNotifications::TimerLocalNotifications() = default;

TimerLocalNotifications::~TimerLocalNotifications()
{
    cancelAllLocalNotifications();
}

void TimerLocalNotifications::scheduleLocalNotification(const LocalNotification &notification)
{
    auto *pending = new Pending{notification, nullptr};
    m_pending.append(pending);
    arm(pending);
}

void TimerLocalNotifications::arm(Pending *pending)
{
    // Waits are measured from Clock's now; a past fire date gives 0, so it fires on the next pass.
    const qint64 wait = qMax<qint64>(0, Clock::currentDateTime().msecsTo(pending->notification.fireDate));
    auto *timer = new QTimer(QCoreApplication::instance());
    timer->setSingleShot(true);
    pending->timer = timer;
    QObject::connect(timer, &QTimer::timeout, timer, [this, pending, timer, wait] {
        timer->deleteLater();
        if (!m_pending.contains(pending))
            return;
        // wait was captured when this timer was armed, and re-arming measures again from the
        // current time. For example, a reminder 30 hours away first waits 24 hours, then re-arms
        // with about 6 hours left.
        if (wait > kMaxWaitMs) {
            arm(pending);
            return;
        }
        m_pending.removeOne(pending);
        const LocalNotification n = pending->notification;
        delete pending;
        deliver(n);
    });
    timer->start(int(qMin(wait, kMaxWaitMs)));
}

void TimerLocalNotifications::cancelAllLocalNotifications()
{
    for (Pending *p : std::as_const(m_pending)) {
        if (p->timer) {
            p->timer->stop();
            p->timer->deleteLater();
        }
        delete p;
    }
    m_pending.clear();
}

QList<LocalNotification> TimerLocalNotifications::scheduledLocalNotifications() const
{
    QList<LocalNotification> list;
    for (const Pending *p : m_pending)
        list.append(p->notification);
    return list;
}
