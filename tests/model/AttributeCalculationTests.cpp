// The attribute steps of a hero: base attributes from the tables, rarity and limit
// break; the modifier steps; the scales battle modes apply on top.

#include <gtest/gtest.h>

#include "ViewFixture.h"
#include "model/BattleAttributeModifier.h"
#include "model/BattleAttributes.h"
#include "model/PawnHelper.h"
#include "tables/AttributeType.h"
#include "tables/BattleAttributeGroup.h"
#include "tables/MonsterAttributeScale.h"

namespace {

using views::PawnRow;

// Loads tables small enough to work out by hand. A scaled attribute comes out as table value x
// scale x hero factor, while a rate is a sum of table value, hero addition and limit-break
// addition, so the two kinds react differently to rarity.
class AttributeCalculation : public views::ViewFixture {
 protected:
  void SetUp() override {
    ViewFixture::SetUp();
    // Rarity n gets scale n, so an expected value shows directly which scale was applied.
    SetRarityScales({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    // Hero 40: group 1, limit-break group 3, twice the hit points, +0.05 critical rate.
    LoadPawns({PawnRow{.kind = 40, .group = 1, .lbGroup = 3, .bases = "2 1 1 1 1 1 1 0.05 0 0 0"}});
    // After group and level, the third number is hit points, the fifth maximum attack, the tenth
    // critical rate and the last block damage rate. In the group 3 row the same places hold
    // limit-break increments: 0.5 for the scale, 0.01 for the critical rate, 0.04 for the block
    // damage rate.
    PawnAttributeTable().Load(
        "1 1 100 10 20 5 6 7 8 0.1 0.5 0.05 0.2\n"
        "1 2 200 20 40 10 12 14 16 0.1 0.5 0.05 0.2\n"
        "2 1 1000 0 0 0 0 0 0 0 0 0 0\n"
        "3 1 0.5 0.5 0.5 0.5 0.5 0.5 0.5 0.01 0.02 0.03 0.04\n",
        false);
  }

  // Runs the calculation for a one-off hero 40. A group or levelOverride of 0 means the hero's
  // own, so a case passes another value just to reach a different table row.
  DataStructure::BattleAttributes Base(int16_t rarity, int16_t level, int16_t limitBreak, int32_t group = 0,
                                       int16_t levelOverride = 0) {
    auto record = std::make_shared<DataStructure::PawnInstance>();
    record->mKind = 40;
    record->mRarity = rarity;
    record->mLevel = level;
    record->mLimitBreakCount = limitBreak;
    const Wrapper::Pawn pawn(record);
    DataStructure::BattleAttributes a;
    a.mVitality = 3;  // not touched: primary attributes come from gear
    PawnHelper::CalculatePrimaryAttributes(pawn, a, group, levelOverride);
    return a;
  }
};

TEST_F(AttributeCalculation, BaseAttributesScaleByRarityAndLimitBreakAndTakeOverrides) {
  struct Case {
    const char* name;
    int16_t rarity, level, limitBreak;
    int32_t group;
    int16_t levelOverride;
    float hp, maxAttack, crit, blockDamage;
  };
  // Rarity 3 gives 100 x 3 x 2 = 600 hit points. One limit break raises the scale to 3.5 and so
  // the hit points to 700, and the critical rate becomes 0.1 + 0.05 + 0.01 = 0.16. Group 2 has a
  // critical rate of 0, which leaves the hero's own 0.05.
  for (const Case& c : {
           // Rarities outside the ten loaded scales are held to the nearest end instead of failing
           // the lookup.
           Case{"rarity 0 takes the rarity-1 scale", 0, 1, 0, 0, 0, 200, 20, 0.15f, 0.2f},
           Case{"rarity 12 takes the rarity-10 scale", 12, 1, 0, 0, 0, 2000, 200, 0.15f, 0.2f},
           Case{"rarity 3", 3, 1, 0, 0, 0, 600, 60, 0.15f, 0.2f},
           Case{"limit break adds to the scale and to the rates", 3, 1, 1, 0, 0, 700, 70, 0.16f, 0.24f},
           Case{"own level", 1, 2, 0, 0, 0, 400, 40, 0.15f, 0.2f},
           Case{"level override", 1, 1, 0, 0, 2, 400, 40, 0.15f, 0.2f},
           Case{"a negative level override is the own level", 1, 2, 0, 0, -3, 400, 40, 0.15f, 0.2f},
           Case{"group override", 1, 1, 0, 2, 0, 2000, 0, 0.05f, 0},
       }) {
    SCOPED_TRACE(c.name);
    const auto a = Base(c.rarity, c.level, c.limitBreak, c.group, c.levelOverride);
    EXPECT_FLOAT_EQ(a.mMaxHitpoints, c.hp);
    EXPECT_FLOAT_EQ(a.mMaxAttack, c.maxAttack);
    EXPECT_FLOAT_EQ(a.mCriticalRate, c.crit);
    EXPECT_FLOAT_EQ(a.mBlockDamageRate, c.blockDamage);
    EXPECT_FLOAT_EQ(a.mVitality, 3);
  }
}

TEST_F(AttributeCalculation, AMissingGroupLeavesTheSetAsItWas) {
  // No row exists for group 9, so nothing is added from the table; the 0.05 is the hero's own
  // addition to an empty set.
  const auto a = Base(1, 1, 0, 9);
  EXPECT_FLOAT_EQ(a.mMaxHitpoints, 0);  // 0 x scale x base
  EXPECT_FLOAT_EQ(a.mCriticalRate, 0.05f);
}

TEST(AttributeModifiers, SecondaryModifierClampsNarrowsTheGapAndSplitsSignedModifiers) {
  DataStructure::BattleAttributes a;
  a.mMinAttack = 100;
  a.mMaxAttack = 200;
  a.mDefense = 50;
  a.mAttackerCriticalRateReduction = 0.5f;
  DataStructure::BattleAttributeModifier m;
  m.mDefenseMod = -1.5f;  // would drive defense below zero
  m.mAttackerCriticalRateReductionMod = 2;
  // A positive gap change lifts the lower end: 100 + 0.5 x (200 - 100) = 150, with the maximum
  // left at 200.
  m.mAttackGapMod = 0.5f;
  // One signed modifier feeds a pair of unsigned fields: -0.25 ends up as 0.25 in the Down field
  // and leaves Up at 0.
  m.mHealReceiveMod = -0.25f;
  m.mMovementSpeedMod = 0.5f;
  m.mUltraRequireMod = -1;  // only a positive requirement change counts
  // Rates are added, not scaled: a proportional step on a starting rate of 0 would stay at 0.
  m.mCriticalRateMod = 0.05f;
  PawnHelper::ApplySecondaryAttributeModifier(a, m);
  EXPECT_FLOAT_EQ(a.mDefense, 0);
  EXPECT_FLOAT_EQ(a.mAttackerCriticalRateReduction, 1);
  EXPECT_FLOAT_EQ(a.mMinAttack, 150);
  EXPECT_FLOAT_EQ(a.mMaxAttack, 200);
  EXPECT_FLOAT_EQ(a.mHealReceiveUp, 0);
  EXPECT_FLOAT_EQ(a.mHealReceiveDown, 0.25f);
  EXPECT_FLOAT_EQ(a.mMovementSpeedUp, 0.5f);
  EXPECT_FLOAT_EQ(a.mUltraRequireDown, 0);
  EXPECT_FLOAT_EQ(a.mCriticalRate, 0.05f);

  DataStructure::BattleAttributes b;
  b.mMinAttack = 100;
  b.mMaxAttack = 200;
  DataStructure::BattleAttributeModifier down;
  // A negative gap change lowers the upper end instead. The minimum goes to 0 first, which widens
  // the gap to 200, so the maximum becomes 200 - 0.5 x 200 = 100; with the old gap of 100 it would
  // be 150.
  down.mAttackGapMod = -0.5f;
  down.mMinAttackMod = -2;  // below zero: held at 0, and the gap is measured after it
  PawnHelper::ApplySecondaryAttributeModifier(b, down);
  EXPECT_FLOAT_EQ(b.mMinAttack, 0);
  EXPECT_FLOAT_EQ(b.mMaxAttack, 100);

  // A separate base: the proportional part and the gap come from it.
  DataStructure::BattleAttributes c;
  // The result is 10 + 0.5 x 100 = 60. Taking the proportion from the target itself would give 15.
  c.mMaxHitpoints = 10;
  DataStructure::BattleAttributes base;
  base.mMaxHitpoints = 100;
  DataStructure::BattleAttributeModifier hp;
  hp.mHPMod = 0.5f;
  PawnHelper::ApplySecondaryAttributeModifier(c, hp, base);
  EXPECT_FLOAT_EQ(c.mMaxHitpoints, 60);
}

TEST(AttributeModifiers, PrimaryModifierScalesTheFourPrimaryAttributes) {
  DataStructure::BattleAttributes a;
  a.mVitality = 10;
  a.mWisdom = 10;
  a.mMaxHitpoints = 10;
  DataStructure::BattleAttributeModifier m;
  m.mVitalityMod = 0.5f;
  m.mWisdomMod = -0.2f;
  // Set to show that the primary step ignores secondary modifiers: hit points stay at 10 and do
  // not double.
  m.mHPMod = 1;
  PawnHelper::ApplyPrimaryAttributeModifier(a, m);
  EXPECT_FLOAT_EQ(a.mVitality, 15);
  EXPECT_FLOAT_EQ(a.mWisdom, 8);
  EXPECT_FLOAT_EQ(a.mMaxHitpoints, 10);
}

TEST(AttributeScales, ModeMonsterAndGlobalScalesMultiplyTheirFields) {
  const auto sample = [] {
    DataStructure::BattleAttributes a;
    a.mMaxHitpoints = 1000;
    a.mMinAttack = 10;
    a.mMaxAttack = 20;
    a.mDefense = 40;
    a.mResistance = 300;
    a.mBlockRate = 0.2f;
    a.mTargetBlockRateReduction = 0.5f;
    a.mVitality = 7;
    return a;
  };
  auto a = sample();
  PawnHelper::ApplyAttributeScale(a, nullptr, 1);  // no group: nothing, not even the floor
  EXPECT_FLOAT_EQ(a.mDefense, 40);

  // Fields not set here keep their neutral factor. The heal reduction is not a multiplier: it
  // starts at 0 in the sample and still comes out as 0.1.
  DataStructure::BattleAttributeGroup g;
  g.mHitpoint = 2;
  g.mMaxAttack = 3;
  g.mParryRate = 0.5f;
  g.mHealReceiveDown = 0.1f;
  PawnHelper::ApplyAttributeScale(a, &g, 0);
  EXPECT_FLOAT_EQ(a.mMaxHitpoints, 2000);
  EXPECT_FLOAT_EQ(a.mMaxAttack, 60);
  EXPECT_FLOAT_EQ(a.mBlockRate, 0.1f);
  EXPECT_FLOAT_EQ(a.mHealReceiveDown, 0.1f);
  EXPECT_FLOAT_EQ(a.mDefense, 40);  // challenge level 0: no floor
  // The floor lifts defense from 40 to 100 but leaves a resistance of 300 alone. This call works
  // on the already scaled set, so the other factors are applied a second time; the checks stay
  // with fields whose factor is 1.
  PawnHelper::ApplyAttributeScale(a, &g, 1);
  EXPECT_FLOAT_EQ(a.mDefense, 100);
  EXPECT_FLOAT_EQ(a.mResistance, 300);

  auto b = sample();
  DataStructure::MonsterAttributeScale s;
  // One attack factor covers both ends of the attack range.
  s.mAttack = 2;
  s.mTargetBlockRateReduction = 0.5f;
  PawnHelper::ApplyMonsterAttributeScale(b, s);
  EXPECT_FLOAT_EQ(b.mMinAttack, 20);
  EXPECT_FLOAT_EQ(b.mMaxAttack, 40);
  EXPECT_FLOAT_EQ(b.mTargetBlockRateReduction, 0.25f);

  auto c = sample();
  // The global scale reaches hit points and block rate but skips vitality and the target's block
  // rate reduction.
  PawnHelper::ApplyGlobalScale(c, 0.5f);
  EXPECT_FLOAT_EQ(c.mMaxHitpoints, 500);
  EXPECT_FLOAT_EQ(c.mBlockRate, 0.1f);
  EXPECT_FLOAT_EQ(c.mVitality, 7);
  EXPECT_FLOAT_EQ(c.mTargetBlockRateReduction, 0.5f);
}

TEST_F(AttributeCalculation, PrimaryAttributeDescriptionsCarryTheServerFactors) {
  ServerReplication::PawnModule module;
  module.mVit2hp = 12.25f;
  module.mDex2atk = 0.5f;
  module.mDex2crt = 0.0015f;
  ServerReplication::SetOfflineModules(module, ServerReplication::combatModule());
  Localization::Load(
      "pawn_attribute_desc_0=HP {0}\npawn_attribute_desc_2=ATK {0} CRT {1}\npawn_attribute_desc_5=Attack {0}");
  // 12.25 is an exact tie in binary, so 12.3 shows that halves round up at one decimal.
  EXPECT_EQ(PawnHelper::GetAttributeDesc(AttributeType::Vitality), "HP 12.3");
  // The critical factor is shown as a percentage, 0.0015 x 100 = 0.15, and the smaller percent
  // sign comes from the code, not from the loaded text.
  EXPECT_EQ(PawnHelper::GetAttributeDesc(AttributeType::Dexterity), "ATK 0.5 CRT 0.15<size=85%>%</size>");
  // Attack has no server factor to insert, so its placeholder stays in the text.
  EXPECT_EQ(PawnHelper::GetAttributeDesc(AttributeType::Attack), "Attack {0}");
}

}  // namespace
