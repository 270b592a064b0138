// Battle rule speed, and proof that the hot paths never touch the heap:
// - BM_FormulaCached: an ability parameter read again after its first evaluation;
// - BM_FormulaAfterReset: the same formula marked and computed again each time;
// - BM_DamageCalculation: one rolled damage through the calculation records, the six
//   attacker and five target modifiers a template ability binds, hit rate, base
//   damage and the dual damage modifier.
// Every global allocation is counted; a benchmark whose loop allocates stops with an
// error, and each reports its allocations per iteration (0).

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <span>

#include "AllocationCount.h"
#include "battle/BattleDamageCalc.h"
#include "battle/BattleDamageTakingCalc.h"
#include "battle/BattleFormula.h"
#include "battle/DamageCalcModify.h"
#include "battle/DamageTakingCalcModify.h"
#include "battle/pawn/Formula.h"
#include "core/MathU.h"
#include "net/ServerReplication.h"
#include "support/BattleTestViews.h"

namespace {

using DataStructure::BattleDamageCalc;
using DataStructure::BattleDamageTakingCalc;

// Allocations made inside the benchmark loop, reported and refused.
struct AllocationCheck : bench::AllocationCount {
  explicit AllocationCheck(benchmark::State& state)
      : AllocationCount(state, "allocs_per_iter", 1, "the path allocated on the heap") {}
};

struct Setup {
  Setup() : unit(800.0f, 1200.0f) {
    unit.mAttributes.mUltraAmplifier = 0.3f;
    ability.mPawn = &unit;
    ServerReplication::CombatModule combat;
    combat.mHitrateCalcA = 0.5f;
    combat.mHitrateCalcB = 0.05f;
    combat.mDamageFormulaN = 1.2f;
    ServerReplication::SetOfflineModules(ServerReplication::pawnModule(), combat);
  }
  TestUnit unit;
  TestAbility ability;
};

constexpr const char* kMultiplier = "(p1 + p2 * lvl) / 100 + maxhp * 0.001 - amp * -2";

void BM_FormulaCached(benchmark::State& state) {
  Setup setup;
  Formula formula("multiplier");
  formula.Read(kMultiplier);
  formula.Evaluate(&setup.ability);
  AllocationCheck check(state);
  for (auto _ : state) benchmark::DoNotOptimize(formula.Evaluate(&setup.ability));
}
BENCHMARK(BM_FormulaCached);

void BM_FormulaAfterReset(benchmark::State& state) {
  Setup setup;
  Formula formula("multiplier");
  formula.Read(kMultiplier);
  AllocationCheck check(state);
  for (auto _ : state) {
    formula.Reset();
    benchmark::DoNotOptimize(formula.Evaluate(&setup.ability));
  }
}
BENCHMARK(BM_FormulaAfterReset);

struct Bound {
  DamageCalcModify::Modifier modify;
  float args[5];
};
struct BoundTaking {
  DamageTakingCalcModify::Modifier modify;
  float args[5];
};

void BM_DamageCalculation(benchmark::State& state) {
  Setup setup;
  MathU::SrandSeq(12345);
  const Bound attacker[] = {
      {&DamageCalcModify::AddDamageTypeFlag, {16.0f}},
      {&DamageCalcModify::IncreaseCriticalRate, {0.1f}},
      {&DamageCalcModify::IncreaseCriticalDamageRate, {0.2f}},
      {&DamageCalcModify::IncreaseAccuracy, {15.0f}},
      {&DamageCalcModify::IncreaseDamage, {0.15f}},
      {&DamageCalcModify::IncreaseCriticalRateBonus, {0.05f}},
  };
  const BoundTaking target[] = {
      {&DamageTakingCalcModify::AddDamageTypeFlag, {8.0f}}, {&DamageTakingCalcModify::IncreaseEvasion, {10.0f}},
      {&DamageTakingCalcModify::IncreaseBlockRate, {0.1f}}, {&DamageTakingCalcModify::IncreaseBlockRateBonus, {0.02f}},
      {&DamageTakingCalcModify::DecreaseDamage, {0.1f}},
  };
  BattleDamageCalc calc;
  BattleDamageTakingCalc taking;
  AllocationCheck check(state);
  for (auto _ : state) {
    calc = BattleDamageCalc();
    calc.mMinAttack = 180.0f;
    calc.mMaxAttack = 240.0f;
    calc.mAccuracy = 120.0f;
    calc.mCriticalRate = 0.2f;
    calc.mCriticalDamageRate = 0.5f;
    calc.mSkillMultiplier = 1.3f;
    taking = BattleDamageTakingCalc();
    taking.mDefense = 90.0f;
    taking.mEvasion = 60.0f;
    taking.mBlockRate = 0.15f;
    taking.mBlockDamageRate = 0.3f;
    for (const Bound& b : attacker) b.modify(calc, std::span<const float>(b.args, 1));
    for (const BoundTaking& b : target) b.modify(taking, std::span<const float>(b.args, 1));

    float number = 0.0f;
    if (MathU::UnitRandomSeq() <= BattleFormula::HitRate(calc.mAccuracy, taking.mEvasion)) {
      const float attack = MathU::RangeRandomSeq(calc.mMinAttack, calc.mMaxAttack);
      number = BattleFormula::CalculateBaseDamageNumber(attack, taking.mDefense) * calc.mSkillMultiplier;
      if (MathU::UnitRandomSeq() < calc.mCriticalRate + calc.mCriticalRateFixedBonus) {
        number *= 1.0f + calc.mCriticalDamageRate;
      }
      number *= BattleFormula::CalculateDualModifier(calc.mBonusDamageMakingUp, taking.mBonusDamageTakingDn);
    }
    benchmark::DoNotOptimize(number);
  }
}
BENCHMARK(BM_DamageCalculation);

}  // namespace
