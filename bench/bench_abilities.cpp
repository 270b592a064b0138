// Abilities of a 4v4 of sample heroes (bench/SampleBattle.h):
// - BM_BuildAbilitiesCold: every ability of the eight units' gear slots made by the
//   ability factory from the parameter texts of the "abilities" bundle, the factory's
//   text cache cleared before each build, so each code's text is loaded from the
//   bundle again.
// - BM_BuildAbilitiesCached: the same build with the texts already kept.
//   Both count the slots visited and the abilities made per build; the abilities made
//   are destroyed outside the timed part.
// - BM_DoDamageHooks: one auto-attack hit of a unit on the enemy facing it through the
//   whole damage pipeline, the eight units in turn; the auto ability classes are
//   registered with a wrapper that counts every hook the units' abilities are given,
//   reported as hooks per DoDamage.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "SampleBattle.h"
#include "battle/BattleAggroOffset.h"
#include "battle/BattleDamage.h"
#include "battle/BattleDamageCalc.h"
#include "battle/BattleDamageTakingCalc.h"
#include "battle/BattleEffect.h"
#include "battle/BattleEffectApplier.h"
#include "battle/abilities/AbilityAutoAttack.h"
#include "battle/abilities/AbilityAutoAttackRanged.h"
#include "battle/abilities/AbilityAutoHeal.h"
#include "core/MathU.h"
#include "model/GearView.h"

namespace {

bool Prepared(benchmark::State& state, const bench::SampleBattle& battle) {
  if (!battle.ready()) {
    state.SkipWithError("the sample tables could not be loaded");
    return false;
  }
  for (const BattlePawn* unit : battle.units()) {
    if (!unit) {
      state.SkipWithError("the 4v4 could not be made");
      return false;
    }
  }
  return true;
}

void BuildAbilities(benchmark::State& state, bool cold) {
  bench::SampleBattle battle;
  battle.SpawnFourOnFour();
  if (!Prepared(state, battle)) return;
  std::vector<std::unique_ptr<BattleAbility>> made;
  made.reserve(256);
  int64_t slots = 0;
  for (auto _ : state) {
    if (cold) BattleAbilityFactory::Clear();
    slots = 0;
    for (BattlePawn* unit : battle.units()) {
      for (const auto& gear : unit->listOfGears()) {
        for (int32_t slot = 0; slot < Wrapper::Gear::kAbilitySlots; ++slot, ++slots) {
          if (auto ability = BattleAbilityFactory::CreateBattleAbility(gear, slot, unit))
            made.push_back(std::move(ability));
        }
      }
    }
    state.PauseTiming();
    state.counters["abilities"] = static_cast<double>(made.size());
    made.clear();
    state.ResumeTiming();
  }
  state.counters["slots"] = static_cast<double>(slots);
}

void BM_BuildAbilitiesCold(benchmark::State& state) { BuildAbilities(state, true); }
BENCHMARK(BM_BuildAbilitiesCold);

void BM_BuildAbilitiesCached(benchmark::State& state) { BuildAbilities(state, false); }
BENCHMARK(BM_BuildAbilitiesCached);

long gHooks = 0;

// T with every hook that a damage can reach counted before T handles it.
template <class T>
class Counted : public T {
 public:
  using Damage = DataStructure::BattleDamage;
  void OnPreDealDamageCalc(DataStructure::BattleDamageCalc& c) override { ++gHooks, T::OnPreDealDamageCalc(c); }
  void OnPreDealDamageCalcOtherAbility(DataStructure::BattleDamageCalc& c) override {
    ++gHooks, T::OnPreDealDamageCalcOtherAbility(c);
  }
  void OnPreTakeDamageCalc(DataStructure::BattleDamageTakingCalc& c) override { ++gHooks, T::OnPreTakeDamageCalc(c); }
  void OnPreDealDamage(Damage& d) override { ++gHooks, T::OnPreDealDamage(d); }
  void OnPreDealDamageOtherAbility(Damage& d) override { ++gHooks, T::OnPreDealDamageOtherAbility(d); }
  void OnPreTakeDamage(Damage& d) override { ++gHooks, T::OnPreTakeDamage(d); }
  void OnPostDealDamage(Damage& d) override { ++gHooks, T::OnPostDealDamage(d); }
  void OnPostDealDamageOtherAbility(Damage& d) override { ++gHooks, T::OnPostDealDamageOtherAbility(d); }
  void OnPostTakeDamage(Damage& d) override { ++gHooks, T::OnPostTakeDamage(d); }
  void OnAllyPreTakeDamage(Damage& d) override { ++gHooks, T::OnAllyPreTakeDamage(d); }
  void OnAllyDealDamage(Damage& d) override { ++gHooks, T::OnAllyDealDamage(d); }
  void OnAllyTakeDamage(Damage& d) override { ++gHooks, T::OnAllyTakeDamage(d); }
  void OnEnemyDealDamage(Damage& d) override { ++gHooks, T::OnEnemyDealDamage(d); }
  void OnEnemyTakeDamage(Damage& d) override { ++gHooks, T::OnEnemyTakeDamage(d); }
  bool OnPreApplyBattleEffect(DataStructure::BattleEffectApplier& a) override {
    return ++gHooks, T::OnPreApplyBattleEffect(a);
  }
  void OnPawnPostApplyBattleEffect(BattlePawn& p, DataStructure::BattleEffectApplier& a) override {
    ++gHooks, T::OnPawnPostApplyBattleEffect(p, a);
  }
  void OnPawnDeath(BattlePawn& p, Damage& d) override { ++gHooks, T::OnPawnDeath(p, d); }
  void OnSelfDeath(Damage& d) override { ++gHooks, T::OnSelfDeath(d); }
  void OnPreApplyHealCalc(DataStructure::BattleEffectApplier& a) override { ++gHooks, T::OnPreApplyHealCalc(a); }
  void OnPostApplyHeal(DataStructure::BattleEffect& e) override { ++gHooks, T::OnPostApplyHeal(e); }
  void OnPostReceiveBarrier(DataStructure::BattleEffect& e) override { ++gHooks, T::OnPostReceiveBarrier(e); }
  void OnAggroOffsetInstigator(DataStructure::BattleAggroOffset& o) override {
    ++gHooks, T::OnAggroOffsetInstigator(o);
  }
  void OnAggroOffsetTarget(DataStructure::BattleAggroOffset& o) override { ++gHooks, T::OnAggroOffsetTarget(o); }
};

void BM_DoDamageHooks(benchmark::State& state) {
  bench::SampleBattle battle;
  (void)BattleAbilityFactory::Register<Counted<AbilityAutoAttack>>(BattleAbilityType::AutoAttack);
  (void)BattleAbilityFactory::Register<Counted<AbilityAutoAttackRanged>>(BattleAbilityType::AutoAttackRanged);
  (void)BattleAbilityFactory::Register<Counted<AbilityAutoHeal>>(BattleAbilityType::AutoHeal);
  battle.SpawnFourOnFour();
  if (!Prepared(state, battle)) return;
  const auto& units = battle.units();
  size_t abilities = 0;
  for (BattlePawn* unit : units) {
    abilities += unit->battleAbilities().size();
    unit->SetHPforcefully(1000000000, 1000000000);
  }
  MathU::SrandSeq(7);
  size_t next = 0;
  const long before = gHooks;
  for (auto _ : state) {
    BattlePawn& attacker = *units[next];
    BattlePawn& target = *units[(next + 4) % units.size()];
    next = (next + 1) % units.size();
    DataStructure::BattleDamageCalc& calc = BattleStatics::GetReusableBattleDamageCalc(attacker, 1.0f);
    calc.mTarget = &target;
    calc.mAbility = attacker.autoAttack();
    attacker.DoDamage(calc);
    if (target.hitpoints() < 1.0e6f) target.SetHPforcefully(1000000000, 1000000000);
  }
  state.counters["hooks_per_damage"] =
      benchmark::Counter(static_cast<double>(gHooks - before), benchmark::Counter::kAvgIterations);
  state.counters["abilities"] = static_cast<double>(abilities);
}
BENCHMARK(BM_DoDamageHooks);

}  // namespace
