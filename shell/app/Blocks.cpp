/*
 * Runs a callback at once or, through a single-shot timer, after a delay; an empty callback is
 * ignored.
 */
#include "shell/app/Blocks.h"

#include <QTimer>

namespace Blocks
{

void performBlock(const std::function<void()> &block)
{
    if (block)
        block();
}

void performBlock(const std::function<void()> &block, double afterDelay)
{
    // Seconds become whole milliseconds, truncated: 0.25 gives 250 ms, and a negative delay is
    // clamped to 0.
    if (block)
        QTimer::singleShot(qMax(0, int(afterDelay * 1000)), block);
}

} // namespace Blocks
