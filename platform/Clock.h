#pragma once

#include <QDateTime>

#include <atomic>

// "Now" for the whole program, and a monotonic count for durations; tests install a fixed clock.
class Clock
{
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
    // Milliseconds from some fixed start, never going back; for how long something took, which a change
    // of the wall clock must not alter. The system's monotonic clock unless a clock answers otherwise.
    virtual qint64 monotonicMs() const;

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

// A clock that answers a set time; for tests and tools. Its monotonic count moves only when told.
class FixedClock : public Clock
{
public:
    explicit FixedClock(const QDateTime &t = {}) : m_now(t) {}
    QDateTime now() const override { return m_now; }
    qint64 monotonicMs() const override { return m_monotonicMs.load(); }
    void set(const QDateTime &t) { m_now = t; }
    // Moves both the time and the monotonic count.
    void advance(qint64 seconds)
    {
        m_now = m_now.addSecs(seconds);
        m_monotonicMs += seconds * 1000;
    }
    // Moves the monotonic count only; safe from any thread (a test's worker standing for a slow step).
    void advanceMonotonic(qint64 ms) { m_monotonicMs += ms; }

private:
    QDateTime m_now;
    std::atomic<qint64> m_monotonicMs{0};
};
