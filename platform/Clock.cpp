#include "platform/Clock.h"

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
