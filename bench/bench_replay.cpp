// Replays: reading the recorded part of a replay stream, and playing tracks back.
// - BM_ReplayParse: ReplayStream::Read of a stream of 8 units' records in the mix a
//   fought arena battle sends (destinations, targets, activations, damages, effects);
//   records_per_s is whole records read per wall-clock second, bytes_per_s the same
//   in stream bytes.
// - BM_ReplayPlayback: the 4v4 of bench/SampleBattle.h with its AI off, every unit driven
//   by a ReplayController along 120 s of tracks (a destination every second, a target
//   change every 2 s, an activation every 1.5 s, a small hit every 0.5 s, an effect
//   every 3 s); frames_per_s is battle frames (1/30 s) played per wall-clock second.
//   The set-up is not timed.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "SampleBattle.h"
#include "battle/ReplayStream.h"
#include "battle/pawn/AIController.h"
#include "battle/pawn/BattleAbility.h"
#include "battle/pawn/ReplayController.h"
#include "model/KeyframeType.h"
#include "net/NetReader.h"
#include "platform/Random.h"
#include "tables/BattleEffectType.h"

namespace {

using namespace DataStructure;

constexpr float kDuration = 120.0f;

// The enemy a unit of battle id `id` (1-8) faces.
int32_t Rival(int32_t id) { return id <= 4 ? id + 4 : id - 4; }

// One unit's tracks over the duration.
PawnReplayInfo Tracks(int32_t id, int32_t abilityKind) {
  PawnReplayInfo info;
  const float side = id <= 4 ? -1.0f : 1.0f;
  for (float t = 0.25f; t < kDuration; t += 1.0f)
    info.mDestinationTrack.push_back({t, side * (1.0f + static_cast<float>(static_cast<int>(t) % 4)), 0.0f,
                                      -12.0f + static_cast<float>((id - 1) % 4)});
  for (float t = 0.5f; t < kDuration; t += 2.0f) info.mTargetTrack.push_back({t, Rival(id)});
  for (float t = 0.75f; t < kDuration; t += 1.5f) info.mAbilityTrack.push_back({t, abilityKind, Rival(id)});
  for (float t = 0.3f; t < kDuration; t += 0.5f) {
    DamageKeyframe d;
    d.mTime = t;
    d.mInstigatorID = Rival(id);
    d.mAbilityKind = abilityKind;
    d.mNumberWithOverflow = 1.0f;
    info.mDamageTrack.push_back(d);
  }
  for (float t = 1.0f; t < kDuration; t += 3.0f) {
    BattleEffectKeyframe e;
    e.mTime = t;
    e.mInstigatorID = Rival(id);
    e.mEffectType = static_cast<int16_t>(BattleEffectType::DefenseUp);
    e.mSpan = 2;  // Timed
    e.mDuration = 2.0f;
    e.mInputValue = 0.1f;
    info.mBattleEffectTrack.push_back(e);
  }
  return info;
}

std::vector<uint8_t> Stream(std::size_t& records) {
  ReplayStream::Writer writer(kDuration);
  records = 0;
  // Interleaved by unit as a recording is, in rounds of each unit's tracks.
  std::vector<PawnReplayInfo> units;
  for (int32_t id = 1; id <= 8; ++id) units.push_back(Tracks(id, 40101));
  const auto put = [&](KeyframeType type, int32_t id, const auto& track, std::size_t round) {
    if (round >= track.size()) return;
    writer.Append(type, id, track[round]);
    ++records;
  };
  for (std::size_t round = 0; round < 240; ++round) {
    for (int32_t id = 1; id <= 8; ++id) {
      const PawnReplayInfo& u = units[static_cast<std::size_t>(id - 1)];
      put(KeyframeType::Destination, id, u.mDestinationTrack, round);
      put(KeyframeType::Target, id, u.mTargetTrack, round);
      put(KeyframeType::AbilityActivation, id, u.mAbilityTrack, round);
      put(KeyframeType::Damage, id, u.mDamageTrack, round);
      put(KeyframeType::BattleEffect, id, u.mBattleEffectTrack, round);
    }
  }
  writer.End();
  return writer.bytes();
}

void BM_ReplayParse(benchmark::State& state) {
  std::size_t records = 0;
  const std::vector<uint8_t> bytes = Stream(records);
  for (auto _ : state) {
    NetReader reader(bytes);
    ReplayStream::Content content = ReplayStream::Read(reader);
    benchmark::DoNotOptimize(content);
    if (content.mRecordsRead != records) {
      state.SkipWithError("the stream did not read back whole");
      return;
    }
  }
  state.counters["records_per_s"] =
      benchmark::Counter(static_cast<double>(records), benchmark::Counter::kIsIterationInvariantRate);
  state.counters["bytes_per_s"] =
      benchmark::Counter(static_cast<double>(bytes.size()), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_ReplayParse)->Unit(benchmark::kMicrosecond);

// Records that cannot be followed are skipped; the tracks here have none.
struct SilentHost : ReplayController::Host {
  void DataError() override {}
};

void BM_ReplayPlayback(benchmark::State& state) {
  constexpr float kFrame = bench::SampleBattle::kFrame;
  constexpr int kFrames = static_cast<int>(kDuration / kFrame);
  SilentHost host;
  double frames = 0.0;
  for (auto _ : state) {
    state.PauseTiming();
    auto battle = bench::SeededFourOnFour(10.0f);  // the battle clock runs
    if (!battle) {
      state.SkipWithError("the sample tables could not be loaded");
      return;
    }
    for (BattlePawn* unit : battle->units()) {
      if (!unit) continue;
      if (AIController* ai = unit->aiController()) ai->SetEnabled(false);
      const BattleAbility* attack = unit->autoAttack();
      const int32_t kind = attack && attack->data() ? attack->data()->mKind : 0;
      auto* controller = unit->gameObject().AddComponent<ReplayController>();
      controller->Setup(&host, std::make_shared<const PawnReplayInfo>(Tracks(unit->battleInfo().mID, kind)));
    }
    state.ResumeTiming();

    for (int frame = 0; frame < kFrames; ++frame) battle->engine().Step(kFrame);

    state.PauseTiming();
    frames += kFrames;
    battle.reset();
    Random::Install(nullptr);
    state.ResumeTiming();
  }
  state.counters["frames_per_s"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ReplayPlayback)->Unit(benchmark::kMillisecond);

}  // namespace
