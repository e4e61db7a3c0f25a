#pragma once

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QTimeZone>
#include <QVariantMap>

#include <functional>

// A reminder scheduled for a moment of the run.
struct LocalNotification {
    QDateTime fireDate;
    QTimeZone timeZone;
    QString alertBody;
    QString alertAction;
    // Unset unless hasBadgeNumber.
    qint64 applicationIconBadgeNumber = 0;
    bool hasBadgeNumber = false;
    QVariantMap userInfo;
};

// Local notifications: scheduled reminders, fired while the application runs and handed to the delegate
// callback (the application delegate answers them with an alert). A reminder whose time has passed when
// it is scheduled fires at once.
class LocalNotifications
{
public:
    using Delegate = std::function<void(const LocalNotification &)>;

    virtual ~LocalNotifications() = default;
    virtual void scheduleLocalNotification(const LocalNotification &notification) = 0;
    virtual void cancelAllLocalNotifications() = 0;
    virtual QList<LocalNotification> scheduledLocalNotifications() const = 0;

    void setDelegate(const Delegate &delegate) { m_delegate = delegate; }

    static LocalNotifications *instance();
    // Installs a scheduler (not owned); nullptr restores the real one. The delegate moves with it.
    static void setInstance(LocalNotifications *notifications);

protected:
    void deliver(const LocalNotification &notification);

private:
    Delegate m_delegate;
};

// Fires each reminder from a timer at its time ("now" from Clock).
class TimerLocalNotifications : public LocalNotifications
{
public:
    TimerLocalNotifications();
    ~TimerLocalNotifications() override;
    void scheduleLocalNotification(const LocalNotification &notification) override;
    void cancelAllLocalNotifications() override;
    QList<LocalNotification> scheduledLocalNotifications() const override;

private:
    struct Pending;
    void arm(Pending *pending);
    QList<Pending *> m_pending;
};

// Keeps the schedule; a test fires reminders by hand.
class FakeLocalNotifications : public LocalNotifications
{
public:
    void scheduleLocalNotification(const LocalNotification &notification) override { m_scheduled.append(notification); }
    void cancelAllLocalNotifications() override
    {
        ++m_cancelCount;
        m_scheduled.clear();
    }
    QList<LocalNotification> scheduledLocalNotifications() const override { return m_scheduled; }
    int cancelCount() const { return m_cancelCount; }
    // Back to an empty schedule and no cancels (between tests).
    void clear()
    {
        m_scheduled.clear();
        m_cancelCount = 0;
    }
    // Removes the reminder at index and hands it to the delegate; false when there is none.
    bool fire(int index = 0)
    {
        if (index < 0 || index >= m_scheduled.size())
            return false;
        deliver(m_scheduled.takeAt(index));
        return true;
    }

private:
    QList<LocalNotification> m_scheduled;
    int m_cancelCount = 0;
};
