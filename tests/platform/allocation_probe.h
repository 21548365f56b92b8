#pragma once
// Watches the allocations made through operator new while a probe lives: it records the
// largest one and refuses any above its limit as a failed allocation would (std::bad_alloc),
// so a test can show that a damaged file never makes the program ask for more than it holds,
// without the machine having to hand the memory out first.
#include <cstddef>

class AllocationProbe {
 public:
  explicit AllocationProbe(std::size_t limit);
  ~AllocationProbe();
  AllocationProbe(const AllocationProbe&) = delete;
  AllocationProbe& operator=(const AllocationProbe&) = delete;

  // The largest single allocation asked for since the probe began, refused ones included.
  std::size_t Largest() const;
};
