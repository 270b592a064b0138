// The battle value records and the calculation modifiers: which field each modifier
// moves, rounding of the damage-type flag (halves to even), empty argument lists, and
// what an effect takes from its applier.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <vector>

#include "battle/BattleDamageCalc.h"
#include "battle/BattleDamageTakingCalc.h"
#include "battle/BattleEffect.h"
#include "battle/BattleEffectApplier.h"
#include "battle/DamageCalcModify.h"
#include "battle/DamageTakingCalcModify.h"
#include "battle/TemplateArgs.h"

namespace {

using DataStructure::BattleDamageCalc;
using DataStructure::BattleDamageTakingCalc;
using DataStructure::BattleEffect;
using DataStructure::BattleEffectApplier;

// Ties tell half-to-even from half-up: 2.5 gives 2, while 3.5 and 4.5 both give 4. Values outside
// int32 clamp to its limits and NaN gives 0; a plain C++ cast from float to int is undefined for
// all three.
TEST(TemplateArgs, RoundsHalvesToEvenSaturatesAndReadsMissingValuesAsZero) {
  struct Case {
    float value;
    int32_t expected;
  } cases[] = {
      {2.5f, 2}, {3.5f, 4},  {-2.5f, -2},        {3.6f, 4},           {16.4f, 16},
      {4.5f, 4}, {-0.5f, 0}, {1e20f, INT32_MAX}, {-1e20f, INT32_MIN}, {std::numeric_limits<float>::quiet_NaN(), 0}};
  for (const Case& c : cases) EXPECT_EQ(TemplateArgs::RoundToInt(c.value), c.expected) << c.value;

  // With one element, index 1 is just past the end and index 3 well beyond it. Both must read as
  // zero instead of touching memory outside the list.
  const std::vector<float> args{1.5f};
  EXPECT_EQ(TemplateArgs::Float(args, 0), 1.5f);
  EXPECT_EQ(TemplateArgs::Float(args, 1), 0.0f);
  EXPECT_EQ(TemplateArgs::Int(args, 3), 0);
}

// The rounding decides which bits are set. 2.5 must become 2 and 4.5 must become 4; rounding
// halves up would give 3 and 5, which also set bit 1. Truncating 3.6 would give 3 instead of 4,
// again a different set of flags.
TEST(DamageCalcModify, AddDamageTypeFlagOrsTheRoundedValue) {
  struct Case {
    float argument;
    DamageType added;
  } cases[] = {{3.6f, DamageType::Undodgeable},
               {16.4f, DamageType::CannotCrit},
               {4.5f, DamageType::Undodgeable},
               {2.5f, DamageType::Fixed},
               {3.5f, DamageType::Undodgeable}};
  for (const Case& c : cases) {
    BattleDamageCalc calc;
    // A flag is already set before the call, so a modifier that assigned the type instead of
    // combining it would lose this flag and fail.
    calc.mType = DamageType::IgnoreArmor;
    const float args[] = {c.argument};
    DamageCalcModify::AddDamageTypeFlag(calc, args);
    EXPECT_EQ(calc.mType, DamageType::IgnoreArmor | c.added) << c.argument;

    // The taking side gets the same argument and must add the same flag, so the two modifier
    // families cannot drift apart in how they round.
    BattleDamageTakingCalc taking;
    taking.mType = DamageType::CannotKill;
    DamageTakingCalcModify::AddDamageTypeFlag(taking, args);
    EXPECT_EQ(taking.mType, DamageType::CannotKill | c.added) << c.argument;
  }
}

// Each modifier adds its first argument to its own field and to no other, and an empty
// list changes nothing: every float field starts at 1, then the modifier runs with no
// argument and twice with (0.25, 9).
template <class Calc, class Modifier>
void ExpectOwnFieldOnly(const std::string& name, Modifier modify, float Calc::*own,
                        std::span<float Calc::*const> fields) {
  Calc calc;
  // Starting at 1 overrides the defaults of the record and makes scaling visible: a modifier that
  // multiplied would leave a field at 0 unchanged.
  for (auto field : fields) calc.*field = 1.0f;
  modify(calc, {});
  for (auto field : fields) EXPECT_EQ(calc.*field, 1.0f) << name << " with no argument";

  // Two runs add 0.25 twice, 1 + 0.25 + 0.25 = 1.5. Assigning would end at 0.25, multiplying at
  // 0.0625, and adding the second argument as well at 19.5. These sums are exact in binary, so the
  // floats can be compared with EXPECT_EQ.
  const float args[] = {0.25f, 9.0f};
  modify(calc, std::span<const float>(args));
  modify(calc, std::span<const float>(args));
  // The own field is recognised by comparing member pointers, so it has to be in the list; if it
  // were left out, its change would go unchecked and the test would still pass.
  for (auto field : fields) EXPECT_EQ(calc.*field, field == own ? 1.5f : 1.0f) << name;
  // The type is not a float and cannot be in the list, so it is checked separately.
  EXPECT_EQ(calc.mType, DamageType::None) << name;
}

TEST(DamageCalcModify, EachModifierMovesItsOwnFieldOnly) {
  // Fields without a modifier call below are here as bystanders. A stray write to a float field
  // that is not listed would go unnoticed, so a new field belongs in this list.
  float BattleDamageCalc::*const fields[] = {
      &BattleDamageCalc::mMinAttack,
      &BattleDamageCalc::mMaxAttack,
      &BattleDamageCalc::mCriticalRate,
      &BattleDamageCalc::mCriticalRateFixedBonus,
      &BattleDamageCalc::mCriticalDamageRate,
      &BattleDamageCalc::mAccuracy,
      &BattleDamageCalc::mTargetBlockRateReduction,
      &BattleDamageCalc::mSkillMultiplier,
      &BattleDamageCalc::mBonusDamageMakingUp,
      &BattleDamageCalc::mDamageFaction,
  };
  // The span is built first because the template cannot deduce its Calc parameter from a plain
  // array.
  const std::span<float BattleDamageCalc::*const> all(fields);
  ExpectOwnFieldOnly("IncreaseCriticalRate", &DamageCalcModify::IncreaseCriticalRate, &BattleDamageCalc::mCriticalRate,
                     all);
  ExpectOwnFieldOnly("IncreaseCriticalDamageRate", &DamageCalcModify::IncreaseCriticalDamageRate,
                     &BattleDamageCalc::mCriticalDamageRate, all);
  ExpectOwnFieldOnly("IncreaseAccuracy", &DamageCalcModify::IncreaseAccuracy, &BattleDamageCalc::mAccuracy, all);
  // The general damage increase goes into the bonus field and leaves the skill multiplier and the
  // attack range alone.
  ExpectOwnFieldOnly("IncreaseDamage", &DamageCalcModify::IncreaseDamage, &BattleDamageCalc::mBonusDamageMakingUp, all);
  ExpectOwnFieldOnly("IncreaseCriticalRateBonus", &DamageCalcModify::IncreaseCriticalRateBonus,
                     &BattleDamageCalc::mCriticalRateFixedBonus, all);

  // The flag modifier works on the type, so it needs its own check for an empty list: the flag
  // already present stays and no other appears.
  BattleDamageCalc calc;
  calc.mType = DamageType::Fixed;
  DamageCalcModify::AddDamageTypeFlag(calc, {});
  EXPECT_EQ(calc.mType, DamageType::Fixed);
}

TEST(DamageTakingCalcModify, EachModifierMovesItsOwnFieldOnly) {
  float BattleDamageTakingCalc::*const fields[] = {
      &BattleDamageTakingCalc::mDefense,
      &BattleDamageTakingCalc::mResistance,
      &BattleDamageTakingCalc::mEvasion,
      &BattleDamageTakingCalc::mBlockRate,
      &BattleDamageTakingCalc::mBlockRateFixedBonus,
      &BattleDamageTakingCalc::mBlockDamageRate,
      &BattleDamageTakingCalc::mAttackerCriticalRateReduction,
      &BattleDamageTakingCalc::mBonusDamageTakingDn,
  };
  const std::span<float BattleDamageTakingCalc::*const> all(fields);
  ExpectOwnFieldOnly("IncreaseEvasion", &DamageTakingCalcModify::IncreaseEvasion, &BattleDamageTakingCalc::mEvasion,
                     all);
  ExpectOwnFieldOnly("IncreaseBlockRate", &DamageTakingCalcModify::IncreaseBlockRate,
                     &BattleDamageTakingCalc::mBlockRate, all);
  ExpectOwnFieldOnly("IncreaseBlockRateBonus", &DamageTakingCalcModify::IncreaseBlockRateBonus,
                     &BattleDamageTakingCalc::mBlockRateFixedBonus, all);
  // Despite its name this modifier adds too: the field holds a reduction, which grows from 1 to
  // 1.5 here.
  ExpectOwnFieldOnly("DecreaseDamage", &DamageTakingCalcModify::DecreaseDamage,
                     &BattleDamageTakingCalc::mBonusDamageTakingDn, all);

  BattleDamageTakingCalc calc;
  DamageTakingCalcModify::AddDamageTypeFlag(calc, {});
  EXPECT_EQ(calc.mType, DamageType::None);
}

// Distinct addresses standing for pawns and an ability; they are compared, never read.
struct Owners {
  alignas(8) char pawnA = 0, pawnB = 0, pawnC = 0, pawnD = 0, abilityA = 0, abilityB = 0;
  // The slot is taken by reference; by value, the result would point at a parameter that is gone
  // after the call.
  BattlePawn* Pawn(char& slot) { return reinterpret_cast<BattlePawn*>(&slot); }
  BattleAbility* Ability(char& slot) { return reinterpret_cast<BattleAbility*>(&slot); }
};

// The applier points into owners, which must therefore outlive it and anything built from it.
BattleEffectApplier FullApplier(Owners& owners) {
  BattleEffectApplier applier;
  applier.mInstigator = owners.Pawn(owners.pawnA);
  applier.mTarget = owners.Pawn(owners.pawnB);
  applier.mAbility = owners.Ability(owners.abilityA);
  applier.mType = BattleEffectType::Poison;
  applier.mSpan = BattleEffectSpan::Timed;
  applier.mDuration = 4.0f;
  applier.mInputValue = 12.5f;
  applier.mInputValueInt = 3;
  applier.mCanBePurgedOrExpelled = true;
  applier.mCriticalRate = 0.3f;
  applier.mCriticalIncreaseRate = 0.5f;
  applier.mCritical = true;
  // The default is true, so only false can show that this field was really copied.
  applier.mCanBeDeflected = false;
  applier.mNoVisualEffect = true;
  applier.mStackValueWhenTimeSpanExtended = true;
  return applier;
}

TEST(BattleEffect, TakesTheApplierButStartsUncriticalWithOneMerge) {
  const BattleEffectApplier defaults;
  EXPECT_TRUE(defaults.mCanBeDeflected);
  // An effect built without an applier counts no merges, whereas one built from an applier counts
  // itself as the first.
  EXPECT_EQ(BattleEffect().mMergeCounter, 0);

  Owners owners;
  const BattleEffectApplier applier = FullApplier(owners);
  const BattleEffect effect(applier);
  EXPECT_EQ(effect.mInstigator, applier.mInstigator);
  EXPECT_EQ(effect.mTarget, applier.mTarget);
  EXPECT_EQ(effect.mAbility, applier.mAbility);
  EXPECT_EQ(effect.mType, BattleEffectType::Poison);
  EXPECT_EQ(effect.mSpan, BattleEffectSpan::Timed);
  EXPECT_EQ(effect.mDuration, 4.0f);
  EXPECT_EQ(effect.mInputValue, 12.5f);
  EXPECT_EQ(effect.mInputValueInt, 3);
  EXPECT_TRUE(effect.mCanBePurgedOrExpelled);
  EXPECT_TRUE(effect.mNoVisualEffect);
  EXPECT_EQ(effect.mMergeCounter, 1);
  // The applier has its critical flag set, so false here proves that the constructor does not
  // carry it over.
  EXPECT_FALSE(effect.mCritical);  // the pawn rolls the critical itself
  EXPECT_FALSE(effect.mIgnored);
  // The applier is timed with a duration of 4, yet construction sets no end time.
  EXPECT_EQ(effect.mEndTime, 0.0f);
  EXPECT_EQ(effect.mEffectData, 0.0f);
}

TEST(BattleEffectApplier, CopyFromTakesTheEffectAndKeepsItsOwnPawnsAndAbility) {
  Owners owners;
  const BattleEffectApplier source = FullApplier(owners);
  BattleEffectApplier copy;
  // These three differ from the pointers in the source, so overwriting any of them would show.
  copy.mInstigator = owners.Pawn(owners.pawnC);
  copy.mTarget = owners.Pawn(owners.pawnD);
  copy.mAbility = owners.Ability(owners.abilityB);
  copy.CopyFrom(source);

  EXPECT_EQ(copy.mInstigator, owners.Pawn(owners.pawnC));
  EXPECT_EQ(copy.mTarget, owners.Pawn(owners.pawnD));
  EXPECT_EQ(copy.mAbility, owners.Ability(owners.abilityB));
  EXPECT_EQ(copy.mType, source.mType);
  EXPECT_EQ(copy.mSpan, source.mSpan);
  EXPECT_EQ(copy.mDuration, source.mDuration);
  EXPECT_EQ(copy.mInputValue, source.mInputValue);
  EXPECT_EQ(copy.mInputValueInt, source.mInputValueInt);
  EXPECT_EQ(copy.mCanBePurgedOrExpelled, source.mCanBePurgedOrExpelled);
  EXPECT_EQ(copy.mCriticalRate, source.mCriticalRate);
  EXPECT_EQ(copy.mCriticalIncreaseRate, source.mCriticalIncreaseRate);
  // Unlike building an effect, copying an applier does keep the critical flag, which is true in
  // the source.
  EXPECT_EQ(copy.mCritical, source.mCritical);
  EXPECT_EQ(copy.mCanBeDeflected, source.mCanBeDeflected);
  EXPECT_EQ(copy.mNoVisualEffect, source.mNoVisualEffect);
  EXPECT_EQ(copy.mStackValueWhenTimeSpanExtended, source.mStackValueWhenTimeSpanExtended);
}

}  // namespace
