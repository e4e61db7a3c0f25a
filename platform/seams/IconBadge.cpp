/*
 * Keeps one replaceable badge for the process and signals every stored number, and every swap,
 * through a single shared notifier.
 */
#include "platform/seams/IconBadge.h"

namespace {
IconBadge *g_badge = nullptr;
}

void IconBadge::setApplicationIconBadgeNumber(qint64 number)
{
    store(number);
    Q_EMIT notifier()->numberChanged(number);
}

IconBadge *IconBadge::instance()
{
    static AppIconBadge real;
    return g_badge ? g_badge : &real;
}

void IconBadge::setInstance(IconBadge *badge)
{
    g_badge = badge;
    // Listeners refresh to the number the newly installed badge holds.
    Q_EMIT notifier()->numberChanged(instance()->applicationIconBadgeNumber());
}

IconBadgeNotifier *IconBadge::notifier()
{
    static IconBadgeNotifier n;
    return &n;
}
