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
using ET = BattleEffectType;

// A NaN compares unequal to everything, itself included, so the tables below use it only as an
// input; a NaN result is caught with std::isnan or by the failing float comparison.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kLargest = std::numeric_limits<float>::max();

// GoogleTest builds a new fixture object for each test, so the destructor runs after each one and
// the constants set here do not reach the next test.
class BattleFormulaTest : public ::testing::Test {
 protected:
  ~BattleFormulaTest() override { ServerReplication::Reset(); }
  // Builds a fresh combat module, fills in the three constants of the formulas, and passes the
  // current pawn module back unchanged, so only the combat side is replaced. Call it before the
  // formula under test, once per table row.
  static void SetCombat(float a, float b, float n) {
    ServerReplication::CombatModule combat;
    combat.mHitrateCalcA = a;
    combat.mHitrateCalcB = b;
    combat.mDamageFormulaN = n;
    ServerReplication::SetOfflineModules(ServerReplication::pawnModule(), combat);
  }
};

// The ordinary rows fit 1 - (A * evasion / (accuracy + evasion) + B), clamped to 0..1. With A 0.5,
// B 0.3 and 100 against 100 that is 1 - (0.25 + 0.3) = 0.45; with B 0 and 300 against 100 it is 1
// - 0.5 * 0.25 = 0.875. Where the quotient or product has no value the expected rate is 1, even
// when B is 0.3, so B does not count in those rows.
TEST_F(BattleFormulaTest, HitRateIsClampedAndNeverNaN) {
  struct Case {
    float a, b, accuracy, evasion, expected;
  } cases[] = {
      {0.5f, 0.0f, 100, 100, 0.75f},  {0.5f, 0.3f, 100, 100, 0.45f},
      {0.5f, 0.0f, 300, 100, 0.875f}, {2.5f, 0.0f, 100, 100, 0.0f},  // 1 - 1.25, clamped
      {0.5f, -0.5f, 100, 100, 1.0f},                                 // 1.25, clamped
      {0.5f, 0.3f, 0, 0, 1.0f},                                      // 0 / 0: never dodged
      {0.5f, 0.3f, kNaN, 100, 1.0f},  {0.0f, 0.3f, -5, 5, 1.0f},     // infinity * 0
      {0.5f, 0.0f, 100, 0, 1.0f},     {0.5f, 0.0f, 0, 100, 0.5f},
  };
  for (const Case& c : cases) {
    SetCombat(c.a, c.b, 1.0f);
    const float rate = BattleFormula::HitRate(c.accuracy, c.evasion);
    // EXPECT_FLOAT_EQ would fail on a NaN too, but this check tells an undefined result apart from
    // a merely wrong one.
    EXPECT_FALSE(std::isnan(rate));
    EXPECT_FLOAT_EQ(rate, c.expected) << "A=" << c.a << " B=" << c.b << " " << c.accuracy << "/" << c.evasion;
  }
}

// The ordinary rows fit r^N * attack with r = attack / (attack + defense): N 2 with 100 against
// 100 gives 0.5^2 * 100 = 25, and N 1 with 300 against 100 gives 0.75 * 300 = 225. When the sum is
// at most 1, r is the attack itself. When the sum is larger but the attack is not above 1, the
// damage is 0, whatever N is. Inputs that would make r undefined also give 0, not NaN.
TEST_F(BattleFormulaTest, BaseDamageUsesTheAttackItselfUpToASumOfOne) {
  struct Case {
    float n, attack, defense, expected;
  } cases[] = {
      {2.0f, 100, 100, 25.0f},   {3.0f, 0.5f, 0.3f, 0.0625f},  // sum 0.8: r = 0.5, 0.5^3 * 0.5
      {1.0f, 0.5f, 0.5f, 0.25f},                               // sum exactly 1 still takes the attack
      {2.0f, 1.0f, 5.0f, 0.0f},                                // attack not above 1
      {0.5f, 1.0f, 5.0f, 0.0f},  {1.0f, 300, 100, 225.0f},    {2.0f, 100, 0, 100.0f},
      {2.0f, kNaN, 100, 0.0f},   {2.0f, 100, kNaN, 0.0f},     {2.0f, kInf, 100, 0.0f},  // inf / inf
      {2.0f, kInf, -kInf, 0.0f},
  };
  for (const Case& c : cases) {
    SetCombat(0.5f, 0.0f, c.n);
    EXPECT_FLOAT_EQ(BattleFormula::CalculateBaseDamageNumber(c.attack, c.defense), c.expected)
        << "N=" << c.n << " " << c.attack << " vs " << c.defense;
  }
}

// The rows fit max(0, 1 + up) * max(0, 1 - down): 0.5 and 0.2 give 1.5 * 0.8 = 1.2, and -0.5 and
// -0.5 give 0.5 * 1.5 = 0.75. The floors apply before the product, because two negative sides
// would otherwise multiply to a positive modifier. Infinity with a down of 1.5 becomes infinity *
// 0, which has to end as 0 as the NaN inputs do.
TEST(BattleFormula, DualModifierFloorsEachSideAtZero) {
  struct Case {
    float up, down, expected;
  } cases[] = {
      {-2.0f, 0.0f, 0.0f},   {0.5f, 1.5f, 0.0f}, {0.5f, 0.2f, 1.2f}, {0.0f, 0.0f, 1.0f},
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
  // A bare number cast to the enum must not be taken for an auto ability; the three named values
  // above are the ones accepted.
  EXPECT_FALSE(BattleHelper::IsAutoAbility(static_cast<BattleAbilityType>(1004)));

  // The flags are bits and can be combined. One Dodged or Immune bit makes the damage ineffective
  // whatever else is set, as the last row shows, so a comparison with the whole flag value would
  // not do.
  struct DamageCase {
    DamageFlag flag;
    bool effective;
  } damages[] = {{DamageFlag::None, true},
                 {DamageFlag::Critical | DamageFlag::Blocked, true},
                 {DamageFlag::Dodged, false},
                 {DamageFlag::Immune, false},
                 {DamageFlag::FinalBlowReplay | DamageFlag::Immune, false}};
  for (const DamageCase& c : damages) {
    DataStructure::BattleDamage damage;
    damage.mDamageFlag = c.flag;
    EXPECT_EQ(BattleHelper::IsEffectiveDamage(damage), c.effective) << static_cast<int>(c.flag);
  }

  // The index is the weapon type, so 2, 4 and 5 are the ranged ones. The loop bound of 7 has to
  // match the length of this array.
  const bool ranged[] = {false, false, true, false, true, true, false};  // 0 to 6
  for (int32_t type = 0; type < 7; ++type) {
    EXPECT_EQ(BattleHelper::IsRangedWeapon(type), ranged[type]) << type;
  }
  EXPECT_FALSE(BattleHelper::IsRangedWeapon(-1));
}

// ---- Classification, walked over every effect type ----

const auto& AllTypes() { return EnumTraits<BattleEffectType>::values; }

// Runs a predicate over the whole enum and collects the types it accepts. Comparing the result
// with an expected set catches both a type that is missing and one that was added by mistake,
// which checks on single types would not.
template <class Predicate>
std::set<ET> TypesWhere(Predicate predicate) {
  std::set<ET> types;
  for (ET type : AllTypes()) {
    if (predicate(type)) types.insert(type);
  }
  return types;
}

// The std::string result lets the tests compare names by their text and gather them in a set.
std::string Name(ET type) { return BattleEffectTypeName(type); }

// Once no type is found on both sides, the three groups add up to the whole enum: 40 + 38 + 35 =
// 113. A newly added type has to be placed in one of them, and the counts here changed with it.
TEST(BattleEffectClassification, SignsSplitTheTypesIntoFortyPositiveThirtyEightNegativeAndThirtyFiveNeither) {
  const auto positive = TypesWhere(Effect::IsPositive);
  const auto negative = TypesWhere(Effect::IsNegative);
  EXPECT_EQ(positive.size(), 40u);
  EXPECT_EQ(negative.size(), 38u);
  for (ET type : positive) EXPECT_FALSE(negative.count(type)) << Name(type) << " is both";

  const std::set<ET> neither{ET::Nothing,
                             ET::MinAttackUpByPercentageOfGap,
                             ET::MaxAttackDownByPercentageOfGap,
                             ET::AggroUp,
                             ET::AggroDown,
                             ET::HitTakingAggroUp,
                             ET::HitTakingAggroDown,
                             ET::HealAggroUp,
                             ET::HealAggroDown,
                             ET::BarrierHealthUp,
                             ET::BarrierHealthDown,
                             ET::UltraChargeSpeedUp,
                             ET::UltraChargeSpeedDown,
                             ET::UltraAmplifyUp,
                             ET::UltraAmplifyDown,
                             ET::Unused_1,
                             ET::Heal,
                             ET::UltraCharge,
                             ET::Purge,
                             ET::Expel,
                             ET::Revive,
                             ET::Barrier,
                             ET::UltraChargeDecrease,
                             ET::Shield,
                             ET::PurgeRandom,
                             ET::ExpelRandom,
                             ET::AggroOverride,
                             ET::BlockNegative,
                             ET::BlockPositive,
                             ET::EffectAmplifier,
                             ET::Camouflage,
                             ET::PhysicalImmunity,
                             ET::Invincible,
                             ET::IgnoreNegative,
                             ET::IgnorePositive};
  // A type listed twice would collapse in the set, so the size check guards the hand-written list
  // before it is used as the expectation.
  ASSERT_EQ(neither.size(), 35u);
  EXPECT_EQ(TypesWhere([](ET type) { return !Effect::IsPositive(type) && !Effect::IsNegative(type); }), neither);

  // Easy to swap: the damage-taking reductions are good, their increases bad.
  EXPECT_TRUE(Effect::IsPositive(ET::DamageTakingPhysicalDown));
  EXPECT_TRUE(Effect::IsNegative(ET::DamageTakingUp));
  // The two unused types differ: Unused_0 counts as negative, while Unused_1 belongs to the
  // neither list above.
  EXPECT_TRUE(Effect::IsNegative(ET::Unused_0));
  EXPECT_TRUE(Effect::IsPositive(ET::ReverseBurn));
  // Numbers cast from outside the named types must fall through to false on both sides.
  EXPECT_FALSE(Effect::IsPositive(static_cast<ET>(5000)));
  EXPECT_FALSE(Effect::IsNegative(static_cast<ET>(-3)));
}

// Of the 40 + 38 = 78 signed types, 7 do not merge, which leaves the 71 counted below. The
// exceptions come from both sides: ReverseBurn is positive, the slowdowns are not.
TEST(BattleEffectClassification, EverySignedTypeMergesButSevenAndNothingElseDoes) {
  const std::set<ET> unmergeable{ET::MovementSpeedDown, ET::AutoAttackSpeedDown, ET::Stun,       ET::Burn,
                                 ET::StopUltraCharge,   ET::HealBlock,           ET::ReverseBurn};
  const auto mergeable = TypesWhere(Effect::IsMergeable);
  EXPECT_EQ(mergeable.size(), 71u);
  for (ET type : AllTypes()) {
    // The trailing underscore is needed because signed is a C++ keyword.
    const bool signed_ = Effect::IsPositive(type) || Effect::IsNegative(type);
    EXPECT_EQ(Effect::IsMergeable(type), signed_ && !unmergeable.count(type)) << Name(type);
  }
  EXPECT_TRUE(Effect::IsMergeable(ET::MovementSpeedUp));  // while its down side is not
}

// The three lists overlap without being equal: Stun is in all of them, Burn and ReverseBurn have a
// fixed value and do not accumulate, and the other fixed-value types are in the first list only.
TEST(BattleEffectClassification, FixedValueNonAccumulatingAndFixedDurationTypes) {
  const std::set<ET> fixedValue{ET::Unused_0,   ET::Burn,           ET::ReverseBurn,    ET::Stun,   ET::AggroOverride,
                                ET::Invincible, ET::IgnorePositive, ET::IgnoreNegative, ET::Silence};
  EXPECT_EQ(TypesWhere(Effect::IsFixedValue), fixedValue);
  EXPECT_EQ(TypesWhere(Effect::IsNonAccumulate), (std::set<ET>{ET::Stun, ET::Burn, ET::ReverseBurn}));

  for (ET type : AllTypes()) {
    // Starting at -1 shows that the function writes its output argument on every path: a type
    // without a fixed duration must leave 0 there, not the old value.
    float duration = -1.0f;
    const bool fixed = Effect::IsFixedDuration(type, duration);
    EXPECT_EQ(fixed, type == ET::Stun) << Name(type);
    EXPECT_EQ(duration, type == ET::Stun ? 3.0f : 0.0f) << Name(type);
  }
}

TEST(BattleEffectClassification, StackLimitOfOneForTwentyDebuffsAndLargestFloatOtherwise) {
  // This list does not follow the sign of a type. DamageTakingPhysicalDown is positive and still
  // limited to one stack, while DamageTakingUp is negative and not limited. The limit therefore
  // can't be derived from IsNegative.
  const std::set<ET> once{ET::DamageTakingDown,
                          ET::DamageTakingPhysicalDown,
                          ET::DamageTakingMagicalDown,
                          ET::AttackDown,
                          ET::MinAttackDown,
                          ET::MaxAttackDown,
                          ET::DefenseDown,
                          ET::ResistanceDown,
                          ET::AccuracyDown,
                          ET::EvasionDown,
                          ET::CriticalRateDown,
                          ET::CriticalDamageRateDown,
                          ET::BlockRateDown,
                          ET::BlockDamageRateDown,
                          ET::SuperChargeGainDown,
                          ET::HealApplyDown,
                          ET::HealReceiveDown,
                          ET::DamageMakingDown,
                          ET::AutoAttackSpeedDown,
                          ET::MovementSpeedDown};
  ASSERT_EQ(once.size(), 20u);
  EXPECT_EQ(Effect::PositiveStackLimit, kLargest);
  EXPECT_EQ(Effect::NegativeStackLimit, 1.0f);
  // The largest float serves as no practical limit, and it is also the answer for Poison and for a
  // number that names no type.
  for (ET type : AllTypes()) {
    EXPECT_EQ(Effect::GetStackLimit(type), once.count(type) ? 1.0f : kLargest) << Name(type);
  }
  EXPECT_EQ(Effect::GetStackLimit(ET::Poison), kLargest);
  EXPECT_EQ(Effect::GetStackLimit(static_cast<ET>(9999)), kLargest);
}

TEST(BattleEffectClassification, MergedValuesOfTwentyThreeReductionsStopAt099) {
  std::set<ET> capped;
  // Adds the 14 even values from 2 to 28 by number, so renumbering the enum changes what this test
  // covers. The nine types named next bring the set to 23, and the size check proves that none of
  // them repeats an even value.
  for (int32_t even = 2; even <= 28; even += 2) capped.insert(static_cast<ET>(even));
  capped.insert({ET::BlockDamageRateDown, ET::AttackDown, ET::SuperChargeGainDown, ET::HealApplyDown,
                 ET::HealReceiveDown, ET::DamageTakingPhysicalDown, ET::DamageTakingMagicalDown, ET::DamageMakingDown,
                 ET::DamageTakingDown});
  ASSERT_EQ(capped.size(), 23u);
  for (ET type : AllTypes()) {
    // Merging adds the two values: 0.6 + 0.5 = 1.1, which a capped type cuts to 0.99 and the
    // others keep. The second check adds up to 0.8, where both kinds must agree.
    EXPECT_FLOAT_EQ(Effect::MergeEffectValue(type, 0.6f, 0.5f), capped.count(type) ? 0.99f : 1.1f) << Name(type);
    EXPECT_FLOAT_EQ(Effect::MergeEffectValue(type, 0.3f, 0.5f), 0.8f) << Name(type);  // under the cap
  }
  // BlockRateDown is a reduction as well but is not capped, unlike BlockDamageRateDown.
  EXPECT_FLOAT_EQ(Effect::MergeEffectValue(ET::BlockRateDown, 0.6f, 0.5f), 1.1f);
  EXPECT_FLOAT_EQ(Effect::MergeEffectValue(ET::AttackDown, -0.6f, -0.5f), -1.1f);  // only the top is capped
}

TEST(BattleEffectClassification, ReverseMapRunsFromTheHarmfulSideOnly) {
  // Each pair is written as harmful, then beneficial. For damage taken the harmful side is the Up
  // type, so the order can't be read off the suffix.
  const std::pair<ET, ET> pairs[] = {
      {ET::AttackDown, ET::AttackUp},
      {ET::DefenseDown, ET::DefenseUp},
      {ET::ResistanceDown, ET::ResistanceUp},
      {ET::AccuracyDown, ET::AccuracyUp},
      {ET::EvasionDown, ET::EvasionUp},
      {ET::CriticalRateDown, ET::CriticalRateUp},
      {ET::CriticalDamageRateDown, ET::CriticalDamageRateUp},
      {ET::BlockRateDown, ET::BlockRateUp},
      {ET::BlockDamageRateDown, ET::BlockDamageRateUp},
      {ET::UltraChargeSpeedDown, ET::UltraChargeSpeedUp},
      {ET::HealApplyDown, ET::HealApplyUp},
      {ET::HealReceiveDown, ET::HealReceiveUp},
      {ET::DamageTakingUp, ET::DamageTakingDown},
      {ET::DamageTakingPhysicalUp, ET::DamageTakingPhysicalDown},
      {ET::DamageTakingMagicalUp, ET::DamageTakingMagicalDown},
      {ET::DamageMakingDown, ET::DamageMakingUp},
      {ET::AutoAttackSpeedDown, ET::AutoAttackSpeedUp},
      {ET::MovementSpeedDown, ET::MovementSpeedUp},
      {ET::Poison, ET::ReversePoison},
      {ET::Burn, ET::ReverseBurn},
      {ET::TargetBlockRateReductionDown, ET::TargetBlockRateReductionUp},
      {ET::AttackerCriticalRateReductionDown, ET::AttackerCriticalRateReductionUp},
      {ET::BlockRateFixedBonusDown, ET::BlockRateFixedBonusUp},
      {ET::CriticalRateFixedBonusDown, ET::CriticalRateFixedBonusUp},
  };
  std::set<ET> keys;
  // The lookup works in one direction, so the beneficial side has to give Nothing. IsSameEffect
  // must still accept the pair in both orders, which means it can't rely on a single lookup from
  // its first argument.
  for (const auto& [harmful, beneficial] : pairs) {
    keys.insert(harmful);
    EXPECT_EQ(Effect::GetReverseEffect(harmful), beneficial) << Name(harmful);
    EXPECT_EQ(Effect::GetReverseEffect(beneficial), ET::Nothing) << Name(beneficial);
    EXPECT_TRUE(Effect::IsSameEffect(harmful, beneficial)) << Name(harmful);
    EXPECT_TRUE(Effect::IsSameEffect(beneficial, harmful)) << Name(harmful);
  }
  // Closes the list: a type that gains a reverse without being added to the pairs fails here.
  EXPECT_EQ(TypesWhere([](ET type) { return Effect::GetReverseEffect(type) != ET::Nothing; }), keys);

  // Stun has no reverse, so this answer has to come from the two types being equal.
  EXPECT_TRUE(Effect::IsSameEffect(ET::Stun, ET::Stun));
  EXPECT_FALSE(Effect::IsSameEffect(ET::AttackUp, ET::DefenseDown));
  // A type without a reverse is not the "same" as Nothing.
  EXPECT_FALSE(Effect::IsSameEffect(ET::Nothing, ET::AttackUp));
  EXPECT_FALSE(Effect::IsSameEffect(ET::VitalityDown, ET::Nothing));
}

// Group 0 stands for all negative types and groups 1 to 3 pick out parts of them. The three parts
// list 22 + 2 + 4 = 28 types, fewer than the 38 negative ones, so group 0 is more than their
// union.
TEST(BattleEffectClassification, NegativeGroupsHoldOnlyNegativeTypes) {
  const std::set<ET> group1{ET::HpDown,
                            ET::AttackDown,
                            ET::WeaponAttackDown,
                            ET::MinAttackDown,
                            ET::MaxAttackDown,
                            ET::DefenseDown,
                            ET::ResistanceDown,
                            ET::AccuracyDown,
                            ET::EvasionDown,
                            ET::CriticalRateDown,
                            ET::CriticalDamageRateDown,
                            ET::BlockRateDown,
                            ET::BlockDamageRateDown,
                            ET::SuperChargeGainDown,
                            ET::HealApplyDown,
                            ET::HealReceiveDown,
                            ET::DamageTakingPhysicalUp,
                            ET::DamageTakingMagicalUp,
                            ET::DamageMakingDown,
                            ET::DamageTakingUp,
                            ET::AutoAttackSpeedDown,
                            ET::MovementSpeedDown};
  ASSERT_EQ(group1.size(), 22u);
  const std::set<ET> group2{ET::Poison, ET::Burn};
  const std::set<ET> group3{ET::Stun, ET::StopUltraCharge, ET::HealBlock, ET::Silence};

  EXPECT_EQ(TypesWhere([](ET type) { return Effect::InNegativeEffectGroup(type, 0); }), TypesWhere(Effect::IsNegative));
  EXPECT_EQ(TypesWhere([](ET type) { return Effect::InNegativeEffectGroup(type, 1); }), group1);
  EXPECT_EQ(TypesWhere([](ET type) { return Effect::InNegativeEffectGroup(type, 2); }), group2);
  EXPECT_EQ(TypesWhere([](ET type) { return Effect::InNegativeEffectGroup(type, 3); }), group3);
  // Group numbers outside 0 to 3 must match no type at all, and a negative number must not be read
  // as group 0.
  for (int32_t group : {-1, 4, 1000}) {
    EXPECT_TRUE(TypesWhere([group](ET type) { return Effect::InNegativeEffectGroup(type, group); }).empty()) << group;
  }
  // Beneficial counterparts stay out, even when their harmful twin is a member, as Poison is of
  // group 2.
  EXPECT_FALSE(Effect::InNegativeEffectGroup(ET::HealOverTime, 0));
  EXPECT_FALSE(Effect::InNegativeEffectGroup(ET::ReversePoison, 2));
}

TEST(BattleEffectClassification, TypeNamesCoverEveryValue) {
  std::set<std::string> names;
  for (ET type : AllTypes()) names.insert(Name(type));
  // Two types sharing a name would collapse in the set, so equal sizes mean that the names are
  // distinct. That alone would also hold for plain numbers, hence the check of a real name that
  // follows.
  EXPECT_EQ(names.size(), AllTypes().size());
  EXPECT_EQ(Name(ET::AttackerCriticalRateReductionDown), "AttackerCriticalRateReductionDown");
  // A value without a name comes back as its decimal digits, so messages built with Name stay
  // readable for it.
  EXPECT_EQ(Name(static_cast<ET>(37)), "37");
}

}  // namespace
