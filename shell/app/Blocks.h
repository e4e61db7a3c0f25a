#pragma once

#include <functional>

// Running a piece of code now or once after a delay on the current thread's event loop.
namespace Blocks
{

void performBlock(const std::function<void()> &block);
// Seconds; the block is copied and runs once.
void performBlock(const std::function<void()> &block, double afterDelay);

} // namespace Blocks
