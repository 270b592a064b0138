// The gear attribute rules: the effect mapping and what a gear's contribution reaches.

#include <gtest/gtest.h>

#include "ViewFixture.h"
#include "model/GearHelper.h"
#include "model/GearInstance.h"
#include "platform/Random.h"
#include "tables/BattleEffectType.h"

namespace {

using views::AbilityRow;
using views::GearRow;
using E = BattleEffectType;

// Calls on one struct accumulate: defense goes up by 5 and down by 2, leaving 3. The flat codes go
// into the attributes, the proportional ones into the modifier.
TEST(GearHelperMapping, UpCodesAddDownCodesSubtractAndEachColumnHasItsField) {
  DataStructure::BattleAttributes a;
  DataStructure::BattleAttributeModifier m;
  GearHelper::ApplyPermanentAttribute(a, E::DefenseUp, 5);
  GearHelper::ApplyPermanentAttribute(a, E::DefenseDown, 2);
  GearHelper::ApplyPermanentAttribute(a, E::AttackUp, 10);
  GearHelper::ApplyPermanentAttribute(a, E::AggroDown, 1);
  GearHelper::ApplyPermanentAttribute(a, E::AutoAttackSpeedUp, 3);  // no flat column
  GearHelper::ApplyPermanentAttribute(a, E::UltraRequireDown, 4);   // adds
  EXPECT_FLOAT_EQ(a.mDefense, 3);
  EXPECT_FLOAT_EQ(a.mMinAttack, 10);
  // A single AttackUp raises both ends of the attack range.
  EXPECT_FLOAT_EQ(a.mMaxAttack, 10);
  EXPECT_FLOAT_EQ(a.mAggroDiff, -1);
  EXPECT_FLOAT_EQ(a.mAutoAttackSpeedUp, 0);
  EXPECT_FLOAT_EQ(a.mUltraRequireDown, 4);

  GearHelper::ApplyPermanentModifier(m, E::WeaponAttackDown, 0.1f);
  // Touches only the gap field; the attack modifiers checked below keep the -0.1 from the weapon
  // code.
  GearHelper::ApplyPermanentModifier(m, E::MaxAttackDownByPercentageOfGap, 0.2f);
  GearHelper::ApplyPermanentModifier(m, E::DamageTakingPhysicalDown, 0.3f);  // adds to its own field
  GearHelper::ApplyPermanentModifier(m, E::AggroUp, 1);                      // no proportional column
  GearHelper::ApplyPermanentModifier(m, E::HealReceiveDown, 0.5f);
  GearHelper::ApplyPermanentModifier(m, E::BarrierHealthUp, 1);
  EXPECT_FLOAT_EQ(m.mMinAttackMod, -0.1f);
  EXPECT_FLOAT_EQ(m.mMaxAttackMod, -0.1f);
  EXPECT_FLOAT_EQ(m.mAttackGapMod, -0.2f);
  EXPECT_FLOAT_EQ(m.mDamageTakingPhysicalDnMod, 0.3f);
  EXPECT_FLOAT_EQ(m.mAggroMod, 0);
  EXPECT_FLOAT_EQ(m.mHealReceiveMod, -0.5f);
  // BarrierHealthUp was applied with 1 and still leaves 0, so it has no proportional field to land
  // in.
  EXPECT_FLOAT_EQ(m.mBarrierHealthMod, 0);
}

// Loads a small set of abilities and gears for the tests on whole gears. Expected values below are
// worked out from these rows, so a changed row changes them too.
class GearHelperTest : public views::ViewFixture {
 protected:
  void SetUp() override {
    ViewFixture::SetUp();
    // Type 1 rows add flat amounts and type 2 rows add proportions. Lower and upper bounds are
    // equal, which leaves one possible value and makes exact results possible.
    LoadAbilities({
        AbilityRow{.kind = 1, .type = 1, .effect = 11, .lo0 = 100, .hi0 = 100, .lo1 = 120, .hi1 = 120},
        AbilityRow{.kind = 2, .type = 2, .effect = 33, .lo0 = 0.1, .hi0 = 0.1},
        AbilityRow{.kind = 3, .type = 1, .effect = 17, .lo0 = 10, .hi0 = 10, .faction = 3},
        AbilityRow{.kind = 4, .type = 1, .effect = 19, .lo0 = 10, .hi0 = 10, .unlock = 3},
        AbilityRow{.kind = 5, .type = 2, .effect = 11, .lo0 = 0.2, .hi0 = 0.2},
    });
    LoadGears({GearRow{.kind = 1, .type = 1, .abilities = {1, 2}}, GearRow{.kind = 2, .type = 12, .abilities = {2, 5}},
               GearRow{.kind = 3, .type = 15, .abilities = {3}}, GearRow{.kind = 4, .type = 9, .abilities = {4}}});
  }
};

TEST_F(GearHelperTest, WeaponProportionsScaleOnlyTheWeaponWhileOtherGearReachesTheHero) {
  DataStructure::BattleAttributes a;
  DataStructure::BattleAttributeModifier m;
  // The weapon's own 0.1 multiplies its flat attack of 100 to 120, giving 110 and 132, and leaves
  // the hero's modifier at 0.
  GearHelper::ApplyPermanentAttributes(a, m, *mRoster.AddGear(1, 1), 0);
  EXPECT_FLOAT_EQ(a.mMinAttack, 110);
  EXPECT_FLOAT_EQ(a.mMaxAttack, 132);
  EXPECT_FLOAT_EQ(m.mMinAttackMod, 0);
  // A talent at level 1: +0.1 from AttackUp and +0.2 from a proportional WeaponAttackUp.
  GearHelper::ApplyPermanentAttributes(a, m, *mRoster.AddGear(2, 2, 1), 0);
  EXPECT_FLOAT_EQ(m.mMinAttackMod, 0.3f);
  EXPECT_FLOAT_EQ(m.mMaxAttackMod, 0.3f);
  // The second gear's proportions went to the modifier alone, so the attack gained from the weapon
  // is still 110.
  EXPECT_FLOAT_EQ(a.mMinAttack, 110);
}

// The second argument is the hero's faction, and the jewel's ability is bound to faction 3. It is
// skipped for 2 but counts for 3 and for 0, so 0 acts as no restriction.
TEST_F(GearHelperTest, FactionBoundAndLockedStarStoneAbilitiesAreSkipped) {
  const auto jewel = mRoster.AddGear(1, 3);
  GearHelper::CalcPermanentAttributes(*jewel, 2);
  EXPECT_FLOAT_EQ(GearHelper::lastAttributes().mDefense, 0);
  GearHelper::CalcPermanentAttributes(*jewel, 3);
  EXPECT_FLOAT_EQ(GearHelper::lastAttributes().mDefense, 10);
  GearHelper::CalcPermanentAttributes(*jewel, 0);
  // Still 10 and not 20: each calculation starts afresh instead of adding to the last result.
  EXPECT_FLOAT_EQ(GearHelper::lastAttributes().mDefense, 10);
  // Quality 2 is below the ability's unlock value of 3, so nothing is added; the next gear has
  // quality 3 and gets it.
  GearHelper::CalcPermanentAttributes(*mRoster.AddGear(2, 4, 1, 2), 0);
  EXPECT_FLOAT_EQ(GearHelper::lastAttributes().mResistance, 0);
  GearHelper::CalcPermanentAttributes(*mRoster.AddGear(3, 4, 1, 3), 0);
  EXPECT_GT(GearHelper::lastAttributes().mResistance, 0);
  // A kind without a table row gives null, so callers must check the result.
  EXPECT_EQ(GearHelper::CreateWrapper(99), nullptr);
  ASSERT_TRUE(GearHelper::CreateWrapper(4));
}

TEST_F(GearHelperTest, RolledDeviationsSpanTheWidthOfEachBoundBothWays) {
  // Ability 1: parameter 0 from 100 to 100 (width 0), parameter 1 from 120 to 120;
  // ability 6: parameter 0 from 10 to 14, parameter 1 from 0 to 1.
  LoadAbilities({AbilityRow{.kind = 6, .type = 1, .effect = 17, .lo0 = 10, .hi0 = 14, .lo1 = 0, .hi1 = 1}});
  // Three fractions go to each of the two slots holding ability 6. A fraction of 0 gives minus the
  // full width, 0.5 gives nothing and 1 gives plus the full width.
  Random::Install(ScriptedRandom::FromFractions({0, 1, 0.5, 1, 1, 1}));
  DataStructure::GearInstance gi;
  gi.mRolledAbilities = {6, 999, 6};  // the middle kind has no row
  // Filled beforehand to show that a slot whose kind has no row is left as it was, not reset to
  // zero.
  gi.mParameterDeviation[1] = {7, 7, 7};
  GearHelper::RollGearParameters(gi);
  // Taken out before the checks so that the scripted numbers do not carry over into later tests.
  Random::Install(nullptr);
  // The width is 14 - 10 = 4, and fraction 0 gives -4. The third slot draws 1 for the same
  // parameter and gets +4.
  EXPECT_FLOAT_EQ(gi.mParameterDeviation[0][0], -4);
  EXPECT_FLOAT_EQ(gi.mParameterDeviation[0][1], 1);
  EXPECT_FLOAT_EQ(gi.mParameterDeviation[0][2], 0);  // no bounds: nothing to deviate
  EXPECT_EQ(gi.mParameterDeviation[1], (std::array<float, 3>{7, 7, 7}));
  EXPECT_FLOAT_EQ(gi.mParameterDeviation[2][0], 4);
  EXPECT_FLOAT_EQ(gi.mParameterDeviation[2][1], 1);
}

}  // namespace
