#pragma once
// Handing memory the program no longer uses back to the system.

namespace zv {

// Returns the free pages of the allocator's heaps to the system, so that memory a burst of
// work used and let go (the start-up's loading) does not stay resident. Costs a pass over the
// heaps: for the ends of such bursts only.
void ReturnFreeMemory();

}  // namespace zv
