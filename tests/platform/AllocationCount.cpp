#include "AllocationCount.h"

#include <cstdlib>
#include <new>

namespace {

thread_local uint64_t tAllocationCountNew = 0;

}  // namespace

uint64_t AllocationCount::Current() { return tAllocationCountNew; }

// g++ sees free() on pointers its inlining tracks back to a new expression; this
// operator new is malloc, so the pair matches.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

// Array, nothrow and aligned forms reach the allocator through these or through their
// own defaults, which the standard library pairs with free().
void* operator new(std::size_t size) {
  ++tAllocationCountNew;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}

void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
