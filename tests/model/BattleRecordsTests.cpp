/*
 * Checks battle records in two ways: against hand-built byte messages, and through the arithmetic
 * that merges them. Decoding tests feed a blob to a reader and look at what is left over, so a
 * field of the wrong width shows up even when its value happens to match. Values mostly differ
 * from place to place, which exposes swapped fields. The remaining tests cover merging attribute
 * sets, compounding loot bonuses and writing a damage report back to bytes.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "WireBlob.h"
#include "model/BattleAttributeModifier.h"
#include "model/BattleAttributes.h"
#include "model/BattleDamageReport.h"
#include "model/BattlePawnProxyDesc.h"
#include "model/LootBonus.h"
#include "net/NetReader.h"
#include "tables/BattleAttributeGroup.h"

using namespace DataStructure;

namespace {

// The 62-byte main part of an enemy spawn with the given key-target and boss values.
WireBlob ProxyBlob(int16_t keyTarget, int16_t boss) {
  // The size is 10 bytes for the ids and level, 4 for the two flags, 16 for the scale and spawn
  // values and 32 for the eight factors, 62 in all.
  WireBlob b;
  b.I32(17).I32(9001).I16(45);              // mID, mPawnKind, mLevel
  b.I16(keyTarget).I16(boss);               // mIsKeyTarget, mIsBoss
  b.F32(1.25f).I32(3).F32(0.5f).F32(2.0f);  // mModelScale, mSpawnCount, mFirstSpawnDelay, mSpawnInterval
  // Gives 1.125, 1.25 and so on up to 2.0. Steps of an eighth are exact in binary, so the tests
  // can compare with EXPECT_EQ.
  for (int i = 1; i <= 8; ++i) b.F32(1.0f + 0.125f * static_cast<float>(i));  // mAttributeScale
  return b;
}

}  // namespace

TEST(BattleRecords, SpawnDescriptionReadsItsFlagsAndStartingState) {
  {
    const WireBlob blob = ProxyBlob(-1, 2);
    ASSERT_EQ(blob.size(), 62u);
    NetReader reader(blob.bytes());
    BattlePawnProxyDesc desc;
    // Stale values set on purpose: neither field is in the message, and Read must put them back to
    // their starting state, index 0 and a squared radius of 400, which is a radius of 20.
    desc.mIndexInLevel = 5;
    desc.mDetectRadiusSq = 1;
    desc.Read(reader);
    EXPECT_EQ(reader.Remaining(), 0u);
    EXPECT_FALSE(desc.mIsKeyTarget) << "-1 is not above 0";
    // Flags travel as numbers and any value above 0 counts as set, so 2 is true as well as 1.
    EXPECT_TRUE(desc.mIsBoss);
    EXPECT_EQ(desc.mPawnKind, 9001);
    EXPECT_EQ(desc.mLevel, 45);
    EXPECT_EQ(desc.mModelScale, 1.25f);
    EXPECT_EQ(desc.mSpawnCount, 3);
    EXPECT_EQ(desc.mFirstSpawnDelay, 0.5f);
    EXPECT_EQ(desc.mSpawnInterval, 2.0f);
    EXPECT_EQ(desc.mAttributeScale.mMaxHitpoints, 1.125f);
    EXPECT_EQ(desc.mAttributeScale.mTargetBlockRateReduction, 2.0f);
    EXPECT_EQ(desc.mIndexInLevel, 0);
    EXPECT_EQ(desc.mDetectRadiusSq, 400.0f);
    EXPECT_EQ(desc.mRarity, 0);
  }
  {
    WireBlob blob = ProxyBlob(1, 0);
    // The ranging-boss form is the main part followed by this tail. The count of 3 decides how
    // many levels are read after it.
    blob.I32(55).I16(3).I16(4).I16(5).I16(6);  // group, count, levels
    NetReader reader(blob.bytes());
    BattlePawnProxyDesc desc;
    desc.ReadRangingBoss(reader);
    EXPECT_EQ(reader.Remaining(), 0u);
    EXPECT_TRUE(desc.mIsKeyTarget);
    EXPECT_FALSE(desc.mIsBoss);
    EXPECT_EQ(desc.mMultiAttributeGroup, 55);
    EXPECT_EQ(desc.mMultiAttributeScaleLevels, (std::vector<int16_t>{4, 5, 6}));
  }
  {
    const WireBlob blob = WireBlob().I32(55).I16(0);
    NetReader reader(blob.bytes());
    BattlePawnProxyDesc desc;
    desc.ReadMultiAttribute(reader);
    // Four bytes of group and two of count: a count of 0 ends the record there.
    EXPECT_EQ(reader.Position(), 6u);
    EXPECT_TRUE(desc.mMultiAttributeScaleLevels.empty());
  }
  {
    const WireBlob blob = WireBlob().I32(55).I16(30000).I16(1);  // a count the message cannot hold
    NetReader reader(blob.bytes());
    BattlePawnProxyDesc desc;
    // The reader has to stop at the end of the message rather than trust the count.
    EXPECT_THROW(desc.ReadMultiAttribute(reader), NetReadPastEnd);
  }
}

TEST(BattleRecords, AttributeGroupReadsElevenFactorsAndClearsTheHealReduction) {
  BattleAttributeGroup fresh;
  EXPECT_EQ(fresh.mHitpoint, 1.0f) << "a new group leaves attributes unchanged";
  EXPECT_EQ(fresh.mParryDamage, 1.0f);
  EXPECT_EQ(fresh.mHealReceiveDown, 0.0f);

  WireBlob blob;
  // Each factor equals its position, so mParryRate must be the tenth value and mParryDamage the
  // eleventh.
  for (int i = 1; i <= 11; ++i) blob.F32(static_cast<float>(i));
  NetReader reader(blob.bytes());
  BattleAttributeGroup group;
  // The heal reduction is not among the eleven values. Read must reset it, or a reused group would
  // keep 0.3 from its earlier use.
  group.mHealReceiveDown = 0.3f;
  group.Read(reader);
  EXPECT_EQ(reader.Remaining(), 0u);
  EXPECT_EQ(group.mHitpoint, 1.0f);
  EXPECT_EQ(group.mMinAttack, 2.0f);
  EXPECT_EQ(group.mParryRate, 10.0f);
  EXPECT_EQ(group.mParryDamage, 11.0f);
  EXPECT_EQ(group.mHealReceiveDown, 0.0f);
}

TEST(BattleRecords, AttributeSetsCombineValuesButNotFlags) {
  BattleAttributes a;
  a.mVitality = 1;
  a.mWisdom = 4;
  a.mUltraRequireDown = 0.5f;
  a.mAggroOverride = 3;
  BattleAttributes b;
  b.mVitality = 10;
  b.mBlockDamageRate = 2;
  b.mHealReceiveUp = 0.25f;
  b.mUltraRequireDown = 0.25f;
  b.mAggroDiff = 7;
  b.mInvincible = true;
  b.mAggroOverride = 9;
  // Numbers add up, such as 0.5 + 0.25 = 0.75, but the invincible flag and the aggro override of
  // the target stay as they were.
  a.CombineWith(b);
  EXPECT_EQ(a.mVitality, 11.0f);
  EXPECT_EQ(a.mBlockDamageRate, 2.0f);
  EXPECT_EQ(a.mHealReceiveUp, 0.25f);
  EXPECT_EQ(a.mUltraRequireDown, 0.75f);
  EXPECT_EQ(a.mAggroDiff, 7.0f);
  EXPECT_FALSE(a.mInvincible);
  EXPECT_EQ(a.mAggroOverride, 3);

  // Item gives the primary attributes by index, from vitality at 0 to wisdom at 3; an index
  // outside that range yields 0.
  EXPECT_EQ(a.Item(0), 11.0f);
  EXPECT_EQ(a.Item(3), 4.0f);
  EXPECT_EQ(a.Item(4), 0.0f);
  EXPECT_EQ(a.Item(-1), 0.0f);

  BattleAttributes copy;
  // Unlike CombineWith, a copy takes the flag and the override too.
  copy.CopyFrom(b);
  EXPECT_TRUE(copy.mInvincible);
  EXPECT_EQ(copy.mAggroOverride, 9);
  copy.Reset();
  EXPECT_FALSE(copy.mInvincible);
  EXPECT_EQ(copy.mVitality, 0.0f);

  BattleAttributeModifier m;
  m.mVitalityMod = 1;
  m.mUltraRequireMod = 2;
  BattleAttributeModifier n;
  n.mVitalityMod = 0.5f;
  n.mHemophagiaRatioMod = 0.1f;
  n.mUltraRequireMod = 1;
  // Modifiers add plainly: 1 + 0.5 = 1.5, not the 2 that compounding (2 x 1.5 - 1) would give.
  m.CombineWith(n);
  EXPECT_EQ(m.mVitalityMod, 1.5f);
  EXPECT_EQ(m.mHemophagiaRatioMod, 0.1f);
  EXPECT_EQ(m.mUltraRequireMod, 3.0f);
}

TEST(BattleRecords, LootBonusStoresTheCompoundedFactor) {
  LootBonus bonus;
  const float factors[] = {0.1f, 0.2f};
  // Bonuses compound and the result is stored as the part above 1: 1.1 x 1.2 - 1 = 0.32.
  bonus.Set(LootBonusType::Silver, factors);
  EXPECT_FLOAT_EQ(bonus.Get(LootBonusType::Silver), 0.32f);
  EXPECT_FLOAT_EQ(bonus.mValues[2], 0.32f) << "indexed by type minus 1";
  // Set replaces the stored value, so an empty list clears the bonus.
  bonus.Set(LootBonusType::Silver, {});
  EXPECT_EQ(bonus.Get(LootBonusType::Silver), 0.0f);
  // Types without a slot are dropped by Set and read as 0. The loop at the end confirms that no
  // other slot was written by mistake.
  bonus.Set(static_cast<LootBonusType>(7), factors);
  bonus.Set(LootBonusType::None, factors);
  EXPECT_EQ(bonus.Get(static_cast<LootBonusType>(7)), 0.0f);
  EXPECT_EQ(bonus.Get(LootBonusType::None), 0.0f);
  for (const float v : bonus.mValues) EXPECT_EQ(v, 0.0f);
}

TEST(BattleRecords, DamageReportWritesFortyTwoBytes) {
  BattleDamageReport report;
  report.mDamage = 100;
  report.mDamageWithOverflow = 120;
  report.mAttack = 50;
  report.mDefense = 20;
  report.mCritBonus = 1.5f;
  report.mBlockMitigation = 0.25f;
  report.mDamageUp = 0.1f;
  report.mDamageDn = 0.2f;
  report.mBarrierDamage = 1;
  // Ten floats and one 16-bit number make 42 bytes. The two factors left unset above still have to
  // appear as 1.
  EXPECT_EQ(WrittenBody([&](NetPacket& p) { report.Write(p); }),
            WireBlob()
                .F32(100)
                .F32(120)
                .F32(50)
                .F32(20)
                .F32(1)  // skill multiplier starts at 1
                .F32(1.5f)
                .F32(0.25f)
                .F32(0.1f)
                .F32(0.2f)
                .F32(1)  // faction factor starts at 1
                .I16(1)
                .bytes());
  // Reset returns the two factors to 1, not 0, which is their neutral value in a multiplication.
  report.Reset();
  EXPECT_EQ(report.mSkillMultiplier, 1.0f);
  EXPECT_EQ(report.mFactionFactor, 1.0f);
  EXPECT_EQ(report.mDamage, 0.0f);
  EXPECT_EQ(WrittenBody([&](NetPacket& p) { report.Write(p); }).size(), 42u);
}
