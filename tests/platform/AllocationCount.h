#pragma once
// Counts the heap allocations this thread makes while an AllocationCount lives: the
// test program replaces the global operator new (AllocationCount.cpp) to count them.
//   AllocationCount count;
//   animator.Advance(1.0 / 60.0);
//   EXPECT_EQ(count.made(), 0u);

#include <cstddef>

class AllocationCount {
 public:
  AllocationCount() : mStart(Total()) {}
  std::size_t made() const { return Total() - mStart; }

  // Every allocation this thread has made through operator new.
  static std::size_t Total();

 private:
  std::size_t mStart;
};
