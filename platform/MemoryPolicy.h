#pragma once

// How the process allocator is set up for an application that stays open for a whole flight. Applied
// once at launch, before any window exists; the benchmarks apply it too, so that they measure the
// application as it runs.
namespace MemoryPolicy
{
void apply();
}
