#include "allocation_probe.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<bool> gArmed{false};
std::atomic<std::size_t> gLimit{0};
std::atomic<std::size_t> gLargest{0};

}  // namespace

// The suite's own operator new: plain malloc, watched while a probe is armed. Every form of new
// and delete but the aligned ones is replaced, so that each allocation is freed by the same
// family that made it (the sanitizer build checks that).
void* operator new(std::size_t size) {
  if (gArmed.load(std::memory_order_relaxed)) {
    std::size_t seen = gLargest.load(std::memory_order_relaxed);
    while (size > seen && !gLargest.compare_exchange_weak(seen, size)) {
    }
    if (size > gLimit.load(std::memory_order_relaxed)) throw std::bad_alloc();
  }
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}

void* operator new[](std::size_t size) {
  return ::operator new(size);
}

void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return ::operator new(size);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
  return ::operator new(size, tag);
}

void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
  std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
  std::free(p);
}

AllocationProbe::AllocationProbe(std::size_t limit) {
  gLimit = limit;
  gLargest = 0;
  gArmed = true;
}

AllocationProbe::~AllocationProbe() {
  gArmed = false;
}

std::size_t AllocationProbe::Largest() const {
  return gLargest.load();
}
