/*
 * Maps finished steps to the percentage shown and the ceiling it may creep to. With a count of 10,
 * completed 3 gives 20 with ceiling 100, and completed 4 gives 65 with ceiling 70.
 */
#include "shell/sync/SyncProgress.h"

#include <algorithm>

namespace SyncProgress {

std::optional<Estimate> estimate(int completed, int count)
{
    if (count < 1)
        return std::nullopt;
    const int off = completed < 4 ? 0 : 10;
    const int s = completed + off;
    const int b = count + off;
    Estimate e;
    e.current = (100 * s - 100) / b;
    e.next = std::min(100, 100 * (s == 3 ? s + 10 : s) / b);
    return e;
}

int creep(int current, int next, quint32 random)
{
    return current < next && random % 6 >= 3 ? current + 1 : current;
}

} // namespace SyncProgress
