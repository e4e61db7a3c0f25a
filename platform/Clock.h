#pragma once

#include <QDateTime>

// "Now" for the whole program; tests install a fixed clock.
class Clock
{
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;

    static Clock *instance();
    // Installs a clock (not owned); nullptr restores the system clock.
    static void setInstance(Clock *clock);
    static QDateTime currentDateTime() { return instance()->now(); }
};

class SystemClock : public Clock
{
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
};

// A clock that answers a set time; for tests and tools.
class FixedClock : public Clock
{
public:
    explicit FixedClock(const QDateTime &t = {}) : m_now(t) {}
    QDateTime now() const override { return m_now; }
    void set(const QDateTime &t) { m_now = t; }
    void advance(qint64 seconds) { m_now = m_now.addSecs(seconds); }

private:
    QDateTime m_now;
};
