#include "AllocationCount.h"

#include <cstdlib>
#include <new>

// g++ sees free() on pointers its inlining tracks back to a new expression; this
// operator new is malloc, so the pair matches.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

// Every unaligned form is replaced, so that all of them allocate and free alike (the
// aligned forms keep their own pair).
namespace {

thread_local std::size_t tAllocationCountNew = 0;

void* AllocationCountTake(std::size_t size) noexcept {
  ++tAllocationCountNew;
  return std::malloc(size ? size : 1);
}

void* AllocationCountTakeOrThrow(std::size_t size) {
  if (void* p = AllocationCountTake(size)) return p;
  throw std::bad_alloc();
}

}  // namespace

std::size_t AllocationCount::Total() { return tAllocationCountNew; }

void* operator new(std::size_t size) { return AllocationCountTakeOrThrow(size); }
void* operator new[](std::size_t size) { return AllocationCountTakeOrThrow(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return AllocationCountTake(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return AllocationCountTake(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
