#pragma once

#include <QList>
#include <QObject>

// Tells the window title and the top bar that the application's icon badge changed.
class IconBadgeNotifier : public QObject
{
    Q_OBJECT
Q_SIGNALS:
    void numberChanged(qint64 number);
};

// The application icon badge. There is no icon to mark on the desktop, so the number shows in the window
// title and wherever a screen listens to notifier().
class IconBadge
{
public:
    virtual ~IconBadge() = default;
    virtual qint64 applicationIconBadgeNumber() const = 0;
    void setApplicationIconBadgeNumber(qint64 number);

    static IconBadge *instance();
    // Installs a badge (not owned); nullptr restores the real one.
    static void setInstance(IconBadge *badge);
    static IconBadgeNotifier *notifier();

protected:
    virtual void store(qint64 number) = 0;
};

// The real badge: a number kept for the run.
class AppIconBadge : public IconBadge
{
public:
    qint64 applicationIconBadgeNumber() const override { return m_number; }

protected:
    void store(qint64 number) override { m_number = number; }

private:
    qint64 m_number = 0;
};

// A badge that remembers every number set.
class FakeIconBadge : public IconBadge
{
public:
    qint64 applicationIconBadgeNumber() const override { return m_history.isEmpty() ? 0 : m_history.last(); }
    QList<qint64> history() const { return m_history; }

protected:
    void store(qint64 number) override { m_history.append(number); }

private:
    QList<qint64> m_history;
};
