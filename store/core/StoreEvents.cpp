/*
 * Counts store changes in one process-wide atomic counter, readable from any thread.
 */
#include "store/core/StoreEvents.h"

#include <atomic>

namespace
{

std::atomic<quint64> g_changes{0};

} // namespace

StoreEvents &StoreEvents::instance()
{
    static StoreEvents events;
    return events;
}

quint64 StoreEvents::changeCount()
{
    return g_changes.load();
}

void StoreEvents::noteChange()
{
    g_changes.fetch_add(1);
}

void StoreEvents::noteReset()
{
    // The count rises before the signal, so a listener that reads it sees the change.
    noteChange();
    Q_EMIT instance().storeReset();
}
