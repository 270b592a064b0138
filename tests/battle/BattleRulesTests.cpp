// The battle rules: hit rate, base damage and the dual modifier with the combat
// module's constants (and no NaN out of any of them), the small helpers, and every
// classification table of the effect types checked over all 113 types.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <string>

#include "battle/BattleDamage.h"
#include "battle/BattleFormula.h"
#include "battle/BattleHelper.h"
#include "net/ServerReplication.h"
#include "tables/BattleEffectTypeNames.h"

namespace {

using Effect = BattleHelper::Effect;
using T = BattleEffectType;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kLargest = std::numeric_limits<float>::max();

class BattleFormulaTest : public ::testing::Test {
 protected:
  ~BattleFormulaTest() override { ServerReplication::Reset(); }
  static void SetCombat(float a, float b, float n) {
    ServerReplication::CombatModule combat;
    combat.mHitrateCalcA = a;
    combat.mHitrateCalcB = b;
    combat.mDamageFormulaN = n;
    ServerReplication::SetOfflineModules(ServerReplication::pawnModule(), combat);
  }
};

TEST_F(BattleFormulaTest, HitRateIsClampedAndNeverNaN) {
  struct Case {
    float a, b, accuracy, evasion, expected;
  } cases[] = {
      {0.5f, 0.0f, 100, 100, 0.75f},
      {0.5f, 0.3f, 100, 100, 0.45f},
      {0.5f, 0.0f, 300, 100, 0.875f},
      {2.5f, 0.0f, 100, 100, 0.0f},   // 1 - 1.25, clamped
      {0.5f, -0.5f, 100, 100, 1.0f},  // 1.25, clamped
      {0.5f, 0.3f, 0, 0, 1.0f},       // 0 / 0: never dodged
      {0.5f, 0.3f, kNaN, 100, 1.0f},
      {0.0f, 0.3f, -5, 5, 1.0f},      // infinity * 0
      {0.5f, 0.0f, 100, 0, 1.0f},
      {0.5f, 0.0f, 0, 100, 0.5f},
  };
  for (const Case& c : cases) {
    SetCombat(c.a, c.b, 1.0f);
    const float rate = BattleFormula::HitRate(c.accuracy, c.evasion);
    EXPECT_FALSE(std::isnan(rate));
    EXPECT_FLOAT_EQ(rate, c.expected) << "A=" << c.a << " B=" << c.b << " " << c.accuracy << "/" << c.evasion;
  }
}

TEST_F(BattleFormulaTest, BaseDamageUsesTheAttackItselfUpToASumOfOne) {
  struct Case {
    float n, attack, defense, expected;
  } cases[] = {
      {2.0f, 100, 100, 25.0f},
      {3.0f, 0.5f, 0.3f, 0.0625f},  // sum 0.8: r = 0.5, 0.5^3 * 0.5
      {1.0f, 0.5f, 0.5f, 0.25f},    // sum exactly 1 still takes the attack
      {2.0f, 1.0f, 5.0f, 0.0f},     // attack not above 1
      {0.5f, 1.0f, 5.0f, 0.0f},
      {1.0f, 300, 100, 225.0f},
      {2.0f, 100, 0, 100.0f},
      {2.0f, kNaN, 100, 0.0f},
      {2.0f, 100, kNaN, 0.0f},
      {2.0f, kInf, 100, 0.0f},      // inf / inf
      {2.0f, kInf, -kInf, 0.0f},
  };
  for (const Case& c : cases) {
    SetCombat(0.5f, 0.0f, c.n);
    EXPECT_FLOAT_EQ(BattleFormula::CalculateBaseDamageNumber(c.attack, c.defense), c.expected)
        << "N=" << c.n << " " << c.attack << " vs " << c.defense;
  }
}

TEST(BattleFormula, DualModifierFloorsEachSideAtZero) {
  struct Case {
    float up, down, expected;
  } cases[] = {
      {-2.0f, 0.0f, 0.0f}, {0.5f, 1.5f, 0.0f}, {0.5f, 0.2f, 1.2f}, {0.0f, 0.0f, 1.0f},
      {-0.5f, -0.5f, 0.75f}, {kNaN, 0.0f, 0.0f}, {0.0f, kNaN, 0.0f}, {kInf, 1.5f, 0.0f},
  };
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(BattleFormula::CalculateDualModifier(c.up, c.down), c.expected) << c.up << ", " << c.down;
  }
}

TEST(BattleHelper, AutoAbilitiesEffectiveDamageAndRangedWeapons) {
  EXPECT_TRUE(BattleHelper::IsAutoAbility(BattleAbilityType::AutoAttack));
  EXPECT_TRUE(BattleHelper::IsAutoAbility(BattleAbilityType::AutoAttackRanged));
  EXPECT_TRUE(BattleHelper::IsAutoAbility(BattleAbilityType::AutoHeal));
  EXPECT_FALSE(BattleHelper::IsAutoAbility(BattleAbilityType::TemplateAbility));
  EXPECT_FALSE(BattleHelper::IsAutoAbility(static_cast<BattleAbilityType>(1004)));

  struct DamageCase {
    DamageFlag flag;
    bool effective;
  } damages[] = {{DamageFlag::None, true},   {DamageFlag::Critical | DamageFlag::Blocked, true},
                 {DamageFlag::Dodged, false}, {DamageFlag::Immune, false},
                 {DamageFlag::FinalBlowReplay | DamageFlag::Immune, false}};
  for (const DamageCase& c : damages) {
    DataStructure::BattleDamage damage;
    damage.mDamageFlag = c.flag;
    EXPECT_EQ(BattleHelper::IsEffectiveDamage(damage), c.effective) << static_cast<int>(c.flag);
  }

  const bool ranged[] = {false, false, true, false, true, true, false};  // 0 to 6
  for (int32_t type = 0; type < 7; ++type) {
    EXPECT_EQ(BattleHelper::IsRangedWeapon(type), ranged[type]) << type;
  }
  EXPECT_FALSE(BattleHelper::IsRangedWeapon(-1));
}

// ---- Classification, walked over every effect type ----

const auto& AllTypes() { return EnumTraits<BattleEffectType>::values; }

template <class Predicate>
std::set<T> TypesWhere(Predicate predicate) {
  std::set<T> types;
  for (T type : AllTypes()) {
    if (predicate(type)) types.insert(type);
  }
  return types;
}

std::string Name(T type) { return BattleEffectTypeName(type); }

TEST(BattleEffectClassification, SignsSplitTheTypesIntoFortyPositiveThirtyEightNegativeAndThirtyFiveNeither) {
  const auto positive = TypesWhere(Effect::IsPositive);
  const auto negative = TypesWhere(Effect::IsNegative);
  EXPECT_EQ(positive.size(), 40u);
  EXPECT_EQ(negative.size(), 38u);
  for (T type : positive) EXPECT_FALSE(negative.count(type)) << Name(type) << " is both";

  const std::set<T> neither{
      T::Nothing, T::MinAttackUpByPercentageOfGap, T::MaxAttackDownByPercentageOfGap, T::AggroUp, T::AggroDown,
      T::HitTakingAggroUp, T::HitTakingAggroDown, T::HealAggroUp, T::HealAggroDown, T::BarrierHealthUp,
      T::BarrierHealthDown, T::UltraChargeSpeedUp, T::UltraChargeSpeedDown, T::UltraAmplifyUp, T::UltraAmplifyDown,
      T::Unused_1, T::Heal, T::UltraCharge, T::Purge, T::Expel, T::Revive, T::Barrier, T::UltraChargeDecrease,
      T::Shield, T::PurgeRandom, T::ExpelRandom, T::AggroOverride, T::BlockNegative, T::BlockPositive,
      T::EffectAmplifier, T::Camouflage, T::PhysicalImmunity, T::Invincible, T::IgnoreNegative, T::IgnorePositive};
  ASSERT_EQ(neither.size(), 35u);
  EXPECT_EQ(TypesWhere([](T type) { return !Effect::IsPositive(type) && !Effect::IsNegative(type); }), neither);

  // Easy to swap: the damage-taking reductions are good, their increases bad.
  EXPECT_TRUE(Effect::IsPositive(T::DamageTakingPhysicalDown));
  EXPECT_TRUE(Effect::IsNegative(T::DamageTakingUp));
  EXPECT_TRUE(Effect::IsNegative(T::Unused_0));
  EXPECT_TRUE(Effect::IsPositive(T::ReverseBurn));
  EXPECT_FALSE(Effect::IsPositive(static_cast<T>(5000)));
  EXPECT_FALSE(Effect::IsNegative(static_cast<T>(-3)));
}

TEST(BattleEffectClassification, EverySignedTypeMergesButSevenAndNothingElseDoes) {
  const std::set<T> unmergeable{T::MovementSpeedDown, T::AutoAttackSpeedDown, T::Stun, T::Burn,
                                T::StopUltraCharge,   T::HealBlock,           T::ReverseBurn};
  const auto mergeable = TypesWhere(Effect::IsMergeable);
  EXPECT_EQ(mergeable.size(), 71u);
  for (T type : AllTypes()) {
    const bool signed_ = Effect::IsPositive(type) || Effect::IsNegative(type);
    EXPECT_EQ(Effect::IsMergeable(type), signed_ && !unmergeable.count(type)) << Name(type);
  }
  EXPECT_TRUE(Effect::IsMergeable(T::MovementSpeedUp));  // while its down side is not
}

TEST(BattleEffectClassification, FixedValueNonAccumulatingAndFixedDurationTypes) {
  const std::set<T> fixedValue{T::Unused_0,   T::Burn,           T::ReverseBurn,    T::Stun,   T::AggroOverride,
                               T::Invincible, T::IgnorePositive, T::IgnoreNegative, T::Silence};
  EXPECT_EQ(TypesWhere(Effect::IsFixedValue), fixedValue);
  EXPECT_EQ(TypesWhere(Effect::IsNonAccumulate), (std::set<T>{T::Stun, T::Burn, T::ReverseBurn}));

  for (T type : AllTypes()) {
    float duration = -1.0f;
    const bool fixed = Effect::IsFixedDuration(type, duration);
    EXPECT_EQ(fixed, type == T::Stun) << Name(type);
    EXPECT_EQ(duration, type == T::Stun ? 3.0f : 0.0f) << Name(type);
  }
}

TEST(BattleEffectClassification, StackLimitOfOneForTwentyDebuffsAndLargestFloatOtherwise) {
  const std::set<T> once{T::DamageTakingDown, T::DamageTakingPhysicalDown, T::DamageTakingMagicalDown,
                         T::AttackDown,       T::MinAttackDown,            T::MaxAttackDown,
                         T::DefenseDown,      T::ResistanceDown,           T::AccuracyDown,
                         T::EvasionDown,      T::CriticalRateDown,         T::CriticalDamageRateDown,
                         T::BlockRateDown,    T::BlockDamageRateDown,      T::SuperChargeGainDown,
                         T::HealApplyDown,    T::HealReceiveDown,          T::DamageMakingDown,
                         T::AutoAttackSpeedDown, T::MovementSpeedDown};
  ASSERT_EQ(once.size(), 20u);
  EXPECT_EQ(Effect::PositiveStackLimit, kLargest);
  EXPECT_EQ(Effect::NegativeStackLimit, 1.0f);
  for (T type : AllTypes()) {
    EXPECT_EQ(Effect::GetStackLimit(type), once.count(type) ? 1.0f : kLargest) << Name(type);
  }
  EXPECT_EQ(Effect::GetStackLimit(T::Poison), kLargest);
  EXPECT_EQ(Effect::GetStackLimit(static_cast<T>(9999)), kLargest);
}

TEST(BattleEffectClassification, MergedValuesOfTwentyThreeReductionsStopAt099) {
  std::set<T> capped;
  for (int32_t even = 2; even <= 28; even += 2) capped.insert(static_cast<T>(even));
  capped.insert({T::BlockDamageRateDown, T::AttackDown, T::SuperChargeGainDown, T::HealApplyDown,
                 T::HealReceiveDown, T::DamageTakingPhysicalDown, T::DamageTakingMagicalDown, T::DamageMakingDown,
                 T::DamageTakingDown});
  ASSERT_EQ(capped.size(), 23u);
  for (T type : AllTypes()) {
    EXPECT_FLOAT_EQ(Effect::MergeEffectValue(type, 0.6f, 0.5f), capped.count(type) ? 0.99f : 1.1f) << Name(type);
    EXPECT_FLOAT_EQ(Effect::MergeEffectValue(type, 0.3f, 0.5f), 0.8f) << Name(type);  // under the cap
  }
  EXPECT_FLOAT_EQ(Effect::MergeEffectValue(T::BlockRateDown, 0.6f, 0.5f), 1.1f);
  EXPECT_FLOAT_EQ(Effect::MergeEffectValue(T::AttackDown, -0.6f, -0.5f), -1.1f);  // only the top is capped
}

TEST(BattleEffectClassification, ReverseMapRunsFromTheHarmfulSideOnly) {
  const std::pair<T, T> pairs[] = {
      {T::AttackDown, T::AttackUp},
      {T::DefenseDown, T::DefenseUp},
      {T::ResistanceDown, T::ResistanceUp},
      {T::AccuracyDown, T::AccuracyUp},
      {T::EvasionDown, T::EvasionUp},
      {T::CriticalRateDown, T::CriticalRateUp},
      {T::CriticalDamageRateDown, T::CriticalDamageRateUp},
      {T::BlockRateDown, T::BlockRateUp},
      {T::BlockDamageRateDown, T::BlockDamageRateUp},
      {T::UltraChargeSpeedDown, T::UltraChargeSpeedUp},
      {T::HealApplyDown, T::HealApplyUp},
      {T::HealReceiveDown, T::HealReceiveUp},
      {T::DamageTakingUp, T::DamageTakingDown},
      {T::DamageTakingPhysicalUp, T::DamageTakingPhysicalDown},
      {T::DamageTakingMagicalUp, T::DamageTakingMagicalDown},
      {T::DamageMakingDown, T::DamageMakingUp},
      {T::AutoAttackSpeedDown, T::AutoAttackSpeedUp},
      {T::MovementSpeedDown, T::MovementSpeedUp},
      {T::Poison, T::ReversePoison},
      {T::Burn, T::ReverseBurn},
      {T::TargetBlockRateReductionDown, T::TargetBlockRateReductionUp},
      {T::AttackerCriticalRateReductionDown, T::AttackerCriticalRateReductionUp},
      {T::BlockRateFixedBonusDown, T::BlockRateFixedBonusUp},
      {T::CriticalRateFixedBonusDown, T::CriticalRateFixedBonusUp},
  };
  std::set<T> keys;
  for (const auto& [harmful, beneficial] : pairs) {
    keys.insert(harmful);
    EXPECT_EQ(Effect::GetReverseEffect(harmful), beneficial) << Name(harmful);
    EXPECT_EQ(Effect::GetReverseEffect(beneficial), T::Nothing) << Name(beneficial);
    EXPECT_TRUE(Effect::IsSameEffect(harmful, beneficial)) << Name(harmful);
    EXPECT_TRUE(Effect::IsSameEffect(beneficial, harmful)) << Name(harmful);
  }
  EXPECT_EQ(TypesWhere([](T type) { return Effect::GetReverseEffect(type) != T::Nothing; }), keys);

  EXPECT_TRUE(Effect::IsSameEffect(T::Stun, T::Stun));
  EXPECT_FALSE(Effect::IsSameEffect(T::AttackUp, T::DefenseDown));
  // A type without a reverse is not the "same" as Nothing.
  EXPECT_FALSE(Effect::IsSameEffect(T::Nothing, T::AttackUp));
  EXPECT_FALSE(Effect::IsSameEffect(T::VitalityDown, T::Nothing));
}

TEST(BattleEffectClassification, NegativeGroupsHoldOnlyNegativeTypes) {
  const std::set<T> group1{T::HpDown,           T::AttackDown,          T::WeaponAttackDown,
                           T::MinAttackDown,    T::MaxAttackDown,       T::DefenseDown,
                           T::ResistanceDown,   T::AccuracyDown,        T::EvasionDown,
                           T::CriticalRateDown, T::CriticalDamageRateDown, T::BlockRateDown,
                           T::BlockDamageRateDown, T::SuperChargeGainDown, T::HealApplyDown,
                           T::HealReceiveDown,  T::DamageTakingPhysicalUp, T::DamageTakingMagicalUp,
                           T::DamageMakingDown, T::DamageTakingUp,      T::AutoAttackSpeedDown,
                           T::MovementSpeedDown};
  ASSERT_EQ(group1.size(), 22u);
  const std::set<T> group2{T::Poison, T::Burn};
  const std::set<T> group3{T::Stun, T::StopUltraCharge, T::HealBlock, T::Silence};

  EXPECT_EQ(TypesWhere([](T type) { return Effect::InNegativeEffectGroup(type, 0); }), TypesWhere(Effect::IsNegative));
  EXPECT_EQ(TypesWhere([](T type) { return Effect::InNegativeEffectGroup(type, 1); }), group1);
  EXPECT_EQ(TypesWhere([](T type) { return Effect::InNegativeEffectGroup(type, 2); }), group2);
  EXPECT_EQ(TypesWhere([](T type) { return Effect::InNegativeEffectGroup(type, 3); }), group3);
  for (int32_t group : {-1, 4, 1000}) {
    EXPECT_TRUE(TypesWhere([group](T type) { return Effect::InNegativeEffectGroup(type, group); }).empty()) << group;
  }
  EXPECT_FALSE(Effect::InNegativeEffectGroup(T::HealOverTime, 0));
  EXPECT_FALSE(Effect::InNegativeEffectGroup(T::ReversePoison, 2));
}

TEST(BattleEffectClassification, TypeNamesCoverEveryValue) {
  std::set<std::string> names;
  for (T type : AllTypes()) names.insert(Name(type));
  EXPECT_EQ(names.size(), AllTypes().size());
  EXPECT_EQ(Name(T::AttackerCriticalRateReductionDown), "AttackerCriticalRateReductionDown");
  EXPECT_EQ(Name(static_cast<T>(37)), "37");
}

}  // namespace
