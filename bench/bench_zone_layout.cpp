// Zone layouts generated per second (ZoneLayout::Build: rooms, edge roads, corridors and
// the distance map) for an ordinary 40 x 40 and 100 x 100 zone: Medium to Large rooms, a
// Large boss room, border 1, corridors 3 to 5 wide split above 60 cells, all four sides
// connected. Each iteration lays out the next of 64 seeds, so the rate is an average over
// layouts rather than one layout's. zones_per_second is the rate of whole zones; items are
// cells, so items_per_second shows how the cost grows with the zone's area, and rooms is
// the mean room count of the layouts measured.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "mapmode/ZoneLayout.h"
#include "platform/Log.h"

#include "BenchZones.h"

namespace {

constexpr int32_t kSeeds = 64;

void BM_BuildZone(benchmark::State& state) {
  const auto side = static_cast<int32_t>(state.range(0));
  // Build logs each zone's room count; the log's own cost is not the layout's.
  const LogLevel level = Log::MinimumLevel();
  Log::SetMinimumLevel(LogLevel::Warning);
  ZoneLayout layout;  // reused, as a zone is rebuilt when the party moves on
  RealmZoneInfo zone = bench::OrdinaryZone(side, 1);
  int64_t rooms = 0;
  int32_t seed = 0;
  std::string error;
  for (auto _ : state) {
    zone.mSeed = 1 + seed;
    seed = (seed + 1) % kSeeds;
    if (!layout.Build(zone, &error)) {
      state.SkipWithError(error.c_str());
      break;
    }
    rooms += static_cast<int64_t>(layout.rooms().size());
    benchmark::DoNotOptimize(layout.DistanceToWalkable(side / 2, side / 2));
  }
  Log::SetMinimumLevel(level);
  state.SetItemsProcessed(state.iterations() * side * side);
  state.counters["zones_per_second"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["rooms"] =
      state.iterations() > 0 ? static_cast<double>(rooms) / static_cast<double>(state.iterations()) : 0.0;
  state.SetLabel(std::to_string(side) + "x" + std::to_string(side));
}
BENCHMARK(BM_BuildZone)->Arg(40)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace
