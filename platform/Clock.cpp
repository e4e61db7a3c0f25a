#include "platform/Clock.h"

#include <QElapsedTimer>

#include <atomic>

namespace {
SystemClock g_system;
std::atomic<Clock *> g_clock{nullptr};
} // namespace

Clock *Clock::instance()
{
    Clock *c = g_clock.load();
    return c ? c : &g_system;
}

void Clock::setInstance(Clock *clock)
{
    g_clock.store(clock);
}

qint64 Clock::monotonicMs() const
{
    // Started once, on first use; the count is what matters, not where it starts.
    static const QElapsedTimer started = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return started.elapsed();
}
