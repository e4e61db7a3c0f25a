#pragma once

#include <QtGlobal>

#include <optional>

// The progress screen's estimate: the figure shown after a step and the ceiling it may creep up to
// before the next one. The passenger download (step 4) is long, so the steps before it count for
// little and the figure may creep towards 100 while it runs.
namespace SyncProgress {

struct Estimate {
    int current = 0;
    int next = 0;
    bool operator==(const Estimate &o) const { return current == o.current && next == o.next; }
};

// nullopt for a count below 1 (nothing is shown then).
std::optional<Estimate> estimate(int completed, int count);
// One tick's creep: one more when below the ceiling and the random draw modulo 6 is 3 or more.
int creep(int current, int next, quint32 random);

} // namespace SyncProgress
