#pragma once
// Handing memory the program no longer uses back to the system.
#include <cstddef>

namespace zv {

// Returns the free pages of the allocator's heaps to the system, so that memory a burst of
// work used and let go (the start-up's loading) does not stay resident. Costs a pass over the
// heaps: for the ends of such bursts only.
void ReturnFreeMemory();

// Lets the system take back the whole pages inside a block until they are next touched: pages
// of the program's own memory read as zeros then, pages of the program file are read from it
// again.
void ReleasePages(const void* data, std::size_t bytes);

}  // namespace zv
