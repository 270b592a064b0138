// A whole 4v4 of sample heroes on the sample arena (bench/SampleBattle.h), fought by the
// units' own AI with their weapons' auto abilities and their ultras, from the two lines
// 10 m apart until one side has fallen (or 300 s of battle time). One battle per
// iteration; the set-up and the tidy-up are not timed. Counters, side by side:
// - sim_s_per_wall_s: battle seconds simulated per wall-clock second on one core (the
//   goal is at least 5,000);
// - allocs_per_frame: heap allocations per battle frame once the first two seconds
//   (spawn, first targets, first acts) are over (the goal is 0);
// - battle_s: battle seconds a battle lasted; frames at 1/30 s.
// The steady frames of a run's second battle (its first also fills rings and caches
// kept for the whole process) run with bench::gWatch set, so a debugger shows where
// their allocations come from (with a minimum time that allows two battles):
//   printf 'break bench::AllocationWatched\ncommands\nsilent\nbt 14\ncontinue\nend\n' > watch.gdb
//   gdb -batch -x watch.gdb -ex 'run --benchmark_min_time=20' build/dev/bench/bench_battle

#include <benchmark/benchmark.h>

#include <memory>

#include "CountingAllocator.h"
#include "SampleBattle.h"
#include "platform/Random.h"

namespace {

bool SideStands(const std::vector<BattlePawn*>& units, int32_t team) {
  for (const BattlePawn* unit : units)
    if (unit && unit->team() == team && unit->alive()) return true;
  return false;
}

void BM_Battle4v4(benchmark::State& state) {
  constexpr float kFrame = bench::SampleBattle::kFrame;
  constexpr int kWarmupFrames = static_cast<int>(2.0f / kFrame);
  constexpr int kMaxFrames = static_cast<int>(300.0f / kFrame);
  double simulated = 0.0;
  double steadyAllocations = 0.0;
  double steadyFrames = 0.0;
  static int battles = 0;  // in this process
  for (auto _ : state) {
    state.PauseTiming();
    auto battle = bench::SeededFourOnFour(10.0f);  // each iteration plays the same battle
    if (!battle) {
      state.SkipWithError("the sample tables could not be loaded");
      return;
    }
    const std::vector<BattlePawn*>& units = battle->units();
    state.ResumeTiming();

    int frame = 0;
    long warm = 0;
    while (frame < kMaxFrames && SideStands(units, 1) && SideStands(units, 2)) {
      battle->engine().Step(kFrame);
      if (++frame == kWarmupFrames) {
        warm = bench::gAllocations.load();
        bench::gWatch = battles == 1;
      }
    }
    const long end = bench::gAllocations.load();
    bench::gWatch = false;
    ++battles;

    state.PauseTiming();
    simulated += frame * static_cast<double>(kFrame);
    if (frame > kWarmupFrames) {
      steadyAllocations += static_cast<double>(end - warm);
      steadyFrames += frame - kWarmupFrames;
    }
    battle.reset();
    Random::Install(nullptr);
    state.ResumeTiming();
  }
  state.counters["sim_s_per_wall_s"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
  state.counters["allocs_per_frame"] = steadyFrames > 0 ? steadyAllocations / steadyFrames : 0.0;
  state.counters["battle_s"] = benchmark::Counter(simulated, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_Battle4v4)->Unit(benchmark::kMillisecond);

}  // namespace
