// The fighting unit's per-frame effect pass and damage pipeline, and proof that the
// pass never touches the heap once its lists have grown:
// - BM_EffectPass/n: one effect pass (attribute rebuild, ticks, barrier and shield
//   lists) of a unit carrying n effects of mixed kinds, with a damage and a heal over
//   time ticking among them; allocations per frame are counted and must be 0.
// - BM_DoDamage: one hit of a unit on another through the whole pipeline (rolls on the
//   seeded sequence, hooks, absorption, events, statistics, aggro).
// The units are bare components (no hero, gear or abilities): what is measured is the
// unit's own work.

#include <benchmark/benchmark.h>

#include <array>

#include "CountingAllocator.h"
#include "battle/BattleDamageCalc.h"
#include "battle/BattleEffect.h"
#include "battle/BattleEffectApplier.h"
#include "battle/pawn/BattlePawn.h"
#include "core/MathU.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace {

constexpr float kFrame = 1.0f / 30.0f;

constexpr std::array kKinds{
    BattleEffectType::DefenseUp,     BattleEffectType::AttackUp,       BattleEffectType::Poison,
    BattleEffectType::HealOverTime,  BattleEffectType::Barrier,        BattleEffectType::MovementSpeedDown,
    BattleEffectType::HealReceiveUp, BattleEffectType::CriticalRateUp, BattleEffectType::Shield,
    BattleEffectType::EvasionDown,
};

BattlePawn* MakeUnit(const char* name) {
  auto* pawn = GameObject::Create(name)->AddComponent<BattlePawn>();
  pawn->SetHPforcefully(1000000000, 1000000000);
  return pawn;
}

void BM_EffectPass(benchmark::State& state) {
  Engine engine;
  BattlePawn* unit = MakeUnit("unit");
  for (int64_t i = 0; i < state.range(0); ++i) {
    DataStructure::BattleEffectApplier ap;
    ap.mInstigator = unit;
    ap.mTarget = unit;
    ap.mType = kKinds[static_cast<std::size_t>(i) % kKinds.size()];
    ap.mSpan = BattleEffectSpan::ControlledByScript;  // not purgeable: each one is carried on its own
    ap.mInputValue = 1.0e6f;                          // the barriers and shields outlast the run
    unit->ApplyBattleEffect(ap, true, false);
  }
  for (int i = 0; i < 100; ++i) unit->UpdateBattleEffects(kFrame);  // the lists reach their size
  const long before = bench::gAllocations.load();
  for (auto _ : state) unit->UpdateBattleEffects(kFrame);
  const long made = bench::gAllocations.load() - before;
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(made), benchmark::Counter::kAvgIterations);
  state.counters["effects"] = static_cast<double>(unit->battleEffectCount());
  if (made != 0) state.SkipWithError("an effect pass allocated on the heap");
}
BENCHMARK(BM_EffectPass)->Arg(0)->Arg(10)->Arg(30);

void BM_DoDamage(benchmark::State& state) {
  Engine engine;
  BattlePawn* attacker = MakeUnit("attacker");
  BattlePawn* target = MakeUnit("target");
  MathU::SrandSeq(7);
  DataStructure::BattleDamageCalc calc;
  for (auto _ : state) {
    calc = {};
    calc.mTarget = target;
    calc.mMinAttack = 5.0f;
    calc.mMaxAttack = 10.0f;
    calc.mAccuracy = 1.0f;
    calc.mCriticalRate = 0.3f;
    calc.mCriticalDamageRate = 0.5f;
    calc.mSkillMultiplier = 1.0f;
    attacker->DoDamage(calc);
    if (target->hitpoints() < 1.0e6f) target->SetHPforcefully(1000000000, 1000000000);
  }
  benchmark::DoNotOptimize(target->hitpoints());
}
BENCHMARK(BM_DoDamage);

}  // namespace
