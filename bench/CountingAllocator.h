#pragma once
// Counts every global heap allocation of a benchmark program by replacing operator new
// (malloc underneath). Include it in exactly one source of a program: the replacements
// are definitions.

#include <atomic>
#include <cstdlib>
#include <new>

namespace bench {
inline std::atomic<long> gAllocations{0};
// While a benchmark sets gWatch, every allocation also passes through
// AllocationWatched, for a debugger to break on and print where it comes from.
inline bool gWatch = false;
[[gnu::noinline]] inline void AllocationWatched(std::size_t size) { asm volatile("" : : "r"(size)); }
}  // namespace bench

// The replacements pair malloc with free; g++ cannot see that they replace the
// standard pair and would warn of a mismatch.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  bench::gAllocations.fetch_add(1, std::memory_order_relaxed);
  if (bench::gWatch) bench::AllocationWatched(size);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop
