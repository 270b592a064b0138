#include "AllocationCount.h"

#include <cstdlib>
#include <new>

namespace {
thread_local std::size_t tAllocationTotal = 0;

// Out of line: inlined into a caller, the free of a block from operator new reads to the
// compiler as a mismatched release.
[[gnu::noinline]] void ReleaseBlock(void* block) noexcept { std::free(block); }
}  // namespace

std::size_t AllocationCount::Total() { return tAllocationTotal; }

// The replaceable global allocation functions, counting; the others (arrays, nothrow)
// reach these by default, and aligned ones free what they take with std::free as these do.
void* operator new(std::size_t size) {
  ++tAllocationTotal;
  if (void* block = std::malloc(size == 0 ? 1 : size)) return block;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return ::operator new(size); }
void operator delete(void* block) noexcept { ReleaseBlock(block); }
void operator delete[](void* block) noexcept { ReleaseBlock(block); }
void operator delete(void* block, std::size_t) noexcept { ReleaseBlock(block); }
void operator delete[](void* block, std::size_t) noexcept { ReleaseBlock(block); }
