#pragma once
// Counts the heap allocations made through operator new on the calling thread, so a
// test can show that a steady frame allocates nothing. AllocationCount.cpp replaces the
// global operator new of this test program to count.

#include <cstdint>

namespace AllocationCount {

// The allocations made on this thread so far.
uint64_t Current();

}  // namespace AllocationCount
