#pragma once
// Heap allocations made while it lives (the benchmark loop), reported as a counter per
// iteration divided by the items one iteration handles. With a refusal text the run is
// marked as failed when anything was allocated. Needs CountingAllocator.h in the program.

#include <benchmark/benchmark.h>

#include "CountingAllocator.h"

namespace bench {

class AllocationCount {
 public:
  AllocationCount(benchmark::State& state, const char* counter, int perIteration = 1, const char* refusal = nullptr)
      : mState(state),
        mCounter(counter),
        mPerIteration(perIteration),
        mRefusal(refusal),
        mBefore(gAllocations.load()) {}
  ~AllocationCount() {
    const long made = gAllocations.load() - mBefore;
    mState.counters[mCounter] =
        benchmark::Counter(static_cast<double>(made) / mPerIteration, benchmark::Counter::kAvgIterations);
    if (mRefusal && made != 0) mState.SkipWithError(mRefusal);
  }
  AllocationCount(const AllocationCount&) = delete;
  AllocationCount& operator=(const AllocationCount&) = delete;

 private:
  benchmark::State& mState;
  const char* mCounter;
  int mPerIteration;
  const char* mRefusal;
  long mBefore;
};

}  // namespace bench
