// Position picking of the battle AI on a 4v4 of sample heroes on the sample arena, in
// combat inside a skirmish zone so that every term of the score is worked out:
// - BM_PickPosition/32: one evaluation of a unit's ring-sample position picker (the
//   units' own weapons: two rings, 32 samples), the eight units in turn, each aiming at
//   the enemy facing it. Google Benchmark's time is the mean; the counters give the
//   mean and the largest single evaluation in microseconds, and the heap allocations
//   per evaluation (refused: the picker reuses its samples). Each evaluation's target
//   has stepped 1 cm to or fro since its picker last ran, so every one scores its
//   samples afresh instead of keeping the last result.
// - BM_PickPosition/48: the same with every weapon's preferred range widened past a
//   span of 5, so that each picker has three rings, 48 samples.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "AllocationCount.h"
#include "SampleBattle.h"
#include "battle/SkirmishZone.h"
#include "battle/pawn/ServicePickPosition.h"
#include "platform/BoxCollider.h"

namespace {

using BehaviorTree::BlackboardKey;
using BehaviorTree::ServicePickPosition;

void BM_PickPosition(benchmark::State& state) {
  bench::SampleBattle battle;
  if (!battle.ready()) {
    state.SkipWithError("the sample tables could not be loaded");
    return;
  }
  const int64_t samples = state.range(0);
  if (samples == 48) {
    for (int32_t kind : bench::SampleBattle::kHeroes) {
      if (const auto weapon = GearTable::Get(PawnTable::Get(kind)->mDefaultWeapon)) {
        weapon->mPreferredRange = weapon->mMinRange + 6.0f;
      }
    }
  }
  battle.SpawnFourOnFour();
  const auto& units = battle.units();
  if (units.size() != 8 || std::find(units.begin(), units.end(), nullptr) != units.end()) {
    state.SkipWithError("the 4v4 could not be made");
    return;
  }

  // In combat in a zone around the two lines.
  GameObject* zoneObject = GameObject::Create("Zone");
  zoneObject->transform().SetPosition({0.0f, 0.0f, -10.5f});
  zoneObject->AddComponent<BoxCollider>()->SetIsTrigger(true);
  auto* zone = zoneObject->AddComponent<SkirmishZone>();
  zone->radius = 8.0f;
  BattleStatics::EnterSkirmishZone(zone);
  BattleStatics::RegisterClash();
  battle.engine().Step(bench::SampleBattle::kFrame);

  std::vector<std::unique_ptr<ServicePickPosition>> pickers;
  for (size_t i = 0; i < units.size(); ++i) {
    BattlePawn& self = *units[i];
    BattlePawn& target = *units[(i + 4) % units.size()];
    AIController& ai = *self.gameObject().GetComponent<AIController>();
    ai.Begin();
    auto& board = ai.blackboard();
    board.ModifyClassEntry(BlackboardKey::TargetTransform, &target.transform());
    board.ModifyClassEntry(BlackboardKey::TargetPawn, static_cast<BattlePawnView*>(&target));
    board.ModifyFloatEntry(BlackboardKey::TargetRadius, ai.ModelRadius(target));
    auto& picker = pickers.emplace_back(std::make_unique<ServicePickPosition>(&ai, 0.2f, 0.0f));
    picker->bbKeyTransform = BlackboardKey::TargetTransform;
    picker->bbKeyRadius = BlackboardKey::TargetRadius;
    picker->bbKeyTargetPosition = BlackboardKey::TargetPosition;
    picker->bbKeyTargetPawn = BlackboardKey::TargetPawn;
    picker->Evaluate();  // the blackboard's position entry exists from here on
  }
  if (pickers.front()->samples().size() != static_cast<size_t>(samples)) {
    state.SkipWithError("the pickers do not have the expected number of samples");
    return;
  }

  std::vector<glm::vec3> targetHomes;
  for (size_t i = 0; i < units.size(); ++i)
    targetHomes.push_back(units[(i + 4) % units.size()]->transform().position());
  size_t evaluations = 0;

  using Clock = std::chrono::steady_clock;
  double longest = 0.0;
  double total = 0.0;
  size_t next = 0;
  {
    bench::AllocationCount allocations(state, "allocs_per_eval", 1, "a position evaluation allocated on the heap");
    for (auto _ : state) {
      ServicePickPosition& picker = *pickers[next];
      const float step = (evaluations++ / pickers.size()) % 2 == 0 ? 0.01f : 0.0f;
      units[(next + 4) % units.size()]->transform().SetPosition(targetHomes[next] + glm::vec3(step, 0.0f, 0.0f));
      next = (next + 1) % pickers.size();
      const auto start = Clock::now();
      picker.Evaluate();
      const double us = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
      total += us;
      longest = std::max(longest, us);
    }
  }
  int usable = 0;
  for (const auto& picker : pickers) {
    for (const auto& sample : picker->samples()) usable += sample.mActive ? 1 : 0;
  }
  state.counters["mean_us"] = state.iterations() > 0 ? total / static_cast<double>(state.iterations()) : 0.0;
  state.counters["max_us"] = longest;
  state.counters["usable_samples"] = static_cast<double>(usable) / static_cast<double>(pickers.size());
}
BENCHMARK(BM_PickPosition)->Arg(32)->Arg(48);

}  // namespace
