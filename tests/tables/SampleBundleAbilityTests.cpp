// The sample game's ability, gear variant, growth, gem, harmonic, hero progression,
// account level and avatar tables as the client loads them from the packed bundle,
// and the facts that tie them to the hero and gear tables: every ability a gear
// names exists and is one the battle can build, every id a hero names resolves, the
// growth tables reach every level, tier, quality and rarity that heroes and star
// stones reach. The content is described in docs/sample-game.md.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/ABM.h"
#include "platform/Asset.h"
#include "support/PackedSampleBundle.h"
#include "tables/AbilityTable.h"
#include "tables/AccountLevelTable.h"
#include "tables/AvatarTable.h"
#include "tables/AwakeningTable.h"
#include "tables/BattleAbilityType.h"
#include "tables/ClassTable.h"
#include "tables/CommonTalentCostTable.h"
#include "tables/ConstellationTable.h"
#include "tables/ExpressAwakeningTable.h"
#include "tables/FactionTable.h"
#include "tables/GearRandomAbilityGroupTable.h"
#include "tables/GearTable.h"
#include "tables/GearType.h"
#include "tables/GearUpgradeTable.h"
#include "tables/GearVariantTable.h"
#include "tables/GemHarmonicTable.h"
#include "tables/GemReinforceTable.h"
#include "tables/GemSalvageTable.h"
#include "tables/GemUpgradeTable.h"
#include "tables/GrowthGroupTable.h"
#include "tables/HarmonicTable.h"
#include "tables/MerchInfo.h"
#include "tables/OverLimitTable.h"
#include "tables/PawnAttributeTable.h"
#include "tables/PawnTable.h"
#include "tables/PawnUpgradeTable.h"
#include "tables/ResonatingCrystalUnlockTable.h"
#include "tables/StarStoneReinforceTable.h"
#include "tables/TalentTable.h"
#include "tables/TemplateAbilityTable.h"
#include "tables/UnlockablePawnVoiceTable.h"
#include "tables/WeaponType.h"

namespace {

// Star stones a hero wears: the core gem and six common gems.
constexpr int32_t kStarStonesPerHero = 7;
// A socket's element mask has one bit per gem element; gem sub types of the two socket kinds.
constexpr int32_t kGemElements = 4;
constexpr int32_t kCoreGemSubType = 0;
constexpr int32_t kCommonGemSubType = 7;

bool IsUltraType(BattleAbilityType type) {
  const auto code = static_cast<int32_t>(type);
  return 2001 <= code && code <= 2076;
}

bool IsPermanentStat(BattleAbilityType type) {
  return type == BattleAbilityType::PermanentBaseStat || type == BattleAbilityType::PermanentProportionalStat;
}

// A type the battle builds an acting ability for, or whose value enters the hero's
// attributes before the battle. Excluded: codes without an ability class and the
// registered trigger passives whose classes react to nothing.
bool BattleUsesType(BattleAbilityType type) {
  const auto code = static_cast<int32_t>(type);
  if (IsPermanentStat(type) || type == BattleAbilityType::TemplateAbility) return true;
  if (type == BattleAbilityType::PermanentStatToAllAlly) return true;
  if (1001 <= code && code <= 1003) return true;
  if (IsUltraType(type)) return code != 2002 && code != 2006 && code != 2009;
  if (3001 <= code && code <= 3071) return code != 3001 && code != 3004 && code != 3006 && code != 3007 && code != 3028;
  return 4001 <= code && code <= 4076;
}

bool IsAutoType(BattleAbilityType type) {
  const auto code = static_cast<int32_t>(type);
  return 1001 <= code && code <= 1003;
}

// The auto ability a weapon type acts with: melee strikes, bows and rods shoot, orbs heal.
BattleAbilityType AutoTypeOf(WeaponType weapon) {
  switch (weapon) {
    case WeaponType::Bow:
    case WeaponType::Rod:
      return BattleAbilityType::AutoAttackRanged;
    case WeaponType::Orb:
      return BattleAbilityType::AutoHeal;
    default:
      return BattleAbilityType::AutoAttack;
  }
}

bool IsStatOrTriggerPassive(BattleAbilityType type) {
  const auto code = static_cast<int32_t>(type);
  return IsPermanentStat(type) || type == BattleAbilityType::TemplateAbility || (3001 <= code && code <= 3071) ||
         (4001 <= code && code <= 4076);
}

bool IsValidMerch(const std::shared_ptr<MerchInfo>& merch) {
  return merch && merch->mType != MerchType::Nothing && merch->mData1 > 0;
}

bool HasText(const std::string& asset) { return ABM::Load<TextAsset>("tables", asset) != nullptr; }

class SampleBundleAbilityTest : public PackedSampleBundleFixture {
 protected:
  void SetUp() override {
    PackedSampleBundleFixture::SetUp();
    // Only the gear designer tool loads the random-ability groups; they are checked too.
    if (const auto text = ABM::Load<TextAsset>("tables", "GearRandomAbilityGroupData")) {
      GearRandomAbilityGroupTable().Load(text->text(), false);
    }
  }

  // These keep their rows across an empty load.
  void ResetTables() override {
    PackedSampleBundleFixture::ResetTables();
    GemReinforceTable::Clear();
    GemSalvageTable::Clear();
    GearRandomAbilityGroupTable::Clear();
  }
};

TEST_F(SampleBundleAbilityTest, EveryTableLoadsCleanlyAndHoldsRows) {
  EXPECT_EQ(mProblems, std::vector<std::string>{});  // no load error, no duplicate-key warning
  const std::vector<std::pair<std::string, bool>> tables = {
      {"AbilityData", !AbilityTable::GetAll().empty()},
      {"TemplateAbilityData", !TemplateAbilityTable::GetAll().empty()},
      {"GearVariantData", !GearVariantTable::GetAll().empty()},
      {"GearUpgradeData", GearUpgradeTable::Get(1) > 0},
      {"GrowthGroupData", !GrowthGroupTable::GetAll().empty()},
      {"GemUpgradeData", GemUpgradeTable::GetAccumulation(2) > 0},
      {"GemReinforceData", GemReinforceTable::Get(1) != nullptr},
      {"GemSalvageData", GemSalvageTable::Get(1) != nullptr},
      {"GemHarmonicData", !GemHarmonicTable::GetAll().empty()},
      {"HarmonicData", !HarmonicTable::GetAll().empty()},
      {"ClassData", ClassTable::GetClassCount() > 0},
      {"ConstellationData", !ConstellationTable::GetAll().empty()},
      {"CommonTalentCostData", CommonTalentCostTable::MaxKey() >= 0},
      {"AwakeningData", !AwakeningTable::AllData().empty()},
      {"ResonatingCrystalUnlockData", !ResonatingCrystalUnlockTable::GetAll().empty()},
      {"UnlockablePawnVoiceData", UnlockablePawnVoiceTable::Get(8) != nullptr},
      {"AccountLevelData", AccountLevelTable::maxLevel() > 0},
      {"AvatarData", !AvatarTable::GetAll().empty()},
  };
  for (const auto& [asset, filled] : tables) {
    EXPECT_TRUE(HasText(asset)) << asset << " is not in the bundle";
    EXPECT_TRUE(filled) << asset << " loaded no rows";
  }
}

TEST_F(SampleBundleAbilityTest, EveryGearNamesExistingAbilitiesThatFitItsType) {
  ASSERT_FALSE(GearTable::GetAll().empty());
  for (const auto& [kind, gear] : GearTable::GetAll()) {
    SCOPED_TRACE("gear " + std::to_string(kind));
    const bool namesItself = gear->mType != GearType::Gem && gear->mType != GearType::Skin;
    EXPECT_EQ(gear->mAbilityKind[0], namesItself ? kind : 0);
    int autoAbilities = 0;
    for (const int32_t abilityKind : gear->mAbilityKind) {
      if (abilityKind == 0) continue;
      const auto ability = AbilityTable::Get(abilityKind);
      ASSERT_NE(ability, nullptr) << "ability " << abilityKind << " is missing";
      EXPECT_TRUE(BattleUsesType(ability->mType)) << "ability " << abilityKind;
      // A weapon's second ability is the auto ability of its type, which the AI drives
      // through its behaviour module.
      if (IsAutoType(ability->mType)) {
        ++autoAbilities;
        ASSERT_EQ(gear->mType, GearType::Weapon) << "ability " << abilityKind;
        EXPECT_EQ(ability->mType, AutoTypeOf(static_cast<WeaponType>(gear->mSubType))) << "ability " << abilityKind;
        EXPECT_EQ(ability->mBehaviorModule,
                  ability->mType == BattleAbilityType::AutoHeal ? "AIModuleAutoHeal" : "AIModuleAutoAttack");
        EXPECT_EQ(ability->mSuperChargeRequirement, 0.0f);
        continue;
      }
      EXPECT_TRUE(ability->mBehaviorModule.empty()) << "ability " << abilityKind;
      const bool ultra = gear->mType == GearType::Skill && gear->mSubType == 0;
      EXPECT_EQ(IsUltraType(ability->mType), ultra) << "ability " << abilityKind;
      if (ultra) {
        EXPECT_GT(ability->mSuperChargeRequirement, 0.5f);
        EXPECT_GT(ability->mAnimClipDuration, AbilityTable::kMinAnimClipDuration);
        EXPECT_TRUE(1 <= ability->mUltraPolicyGroup && ability->mUltraPolicyGroup <= 8);
      } else {
        EXPECT_TRUE(IsStatOrTriggerPassive(ability->mType)) << "ability " << abilityKind;
        EXPECT_EQ(ability->mSuperChargeRequirement, 0.0f);
      }
      // Equipment carries permanent stats: its values grow with level and quality.
      if (gear->mType == GearType::Weapon || gear->mType == GearType::Armor || gear->mType == GearType::Jewellery) {
        EXPECT_TRUE(IsPermanentStat(ability->mType)) << "ability " << abilityKind;
        EXPECT_NE(ability->mEffectType, BattleEffectType::Nothing);
      }
      if (gear->mType == GearType::Talent) {
        EXPECT_NE(ability->mGrowthGroup, 0) << "a talent's value grows with its level";
      }
    }
    EXPECT_EQ(autoAbilities, gear->mType == GearType::Weapon ? 1 : 0);
  }
}

TEST_F(SampleBundleAbilityTest, AbilityRowsAreConsistent) {
  for (const auto& [kind, ability] : AbilityTable::GetAll()) {
    SCOPED_TRACE("ability " + std::to_string(kind));
    for (const auto& bounds : ability->mParameterBounds) EXPECT_LE(bounds[0], bounds[1]);
    if (IsPermanentStat(ability->mType)) {
      EXPECT_NE(ability->mEffectType, BattleEffectType::Nothing);
      EXPECT_GT(ability->mParameterBaseValue[0], 0.0f);
    }
    if (ability->mGrowthGroup != 0) {
      EXPECT_NE(GrowthGroupTable::Get(ability->mGrowthGroup), nullptr) << "growth group " << ability->mGrowthGroup;
    }
    if (ability->mRequiredFaction != 0) {
      EXPECT_NE(FactionTable::Get(ability->mRequiredFaction), nullptr);
    }
    // A template ability is assembled from its template row: level 1 has a trigger, a
    // selector and at least one applier. Only the catalogue of template parts
    // (99101-99134, which no gear names) holds the trigger that never fires.
    if (ability->mType == BattleAbilityType::TemplateAbility) {
      const auto tmpl = TemplateAbilityTable::Get(kind);
      ASSERT_NE(tmpl, nullptr) << "no template row";
      ASSERT_NE(tmpl->GetTriggerData(1), nullptr);
      if (kind < 99101 || kind > 99134) {
        EXPECT_NE(tmpl->GetTriggerData(1)->mCondition, AbilityTriggerCondition::None);
      }
      ASSERT_NE(tmpl->GetAppliers(1), nullptr);
      EXPECT_FALSE(tmpl->GetAppliers(1)->empty());
    }
  }
  // Every template row belongs to an ability that uses it.
  for (const auto& [kind, tmpl] : TemplateAbilityTable::GetAll()) {
    const auto ability = AbilityTable::Get(kind);
    ASSERT_NE(ability, nullptr) << "template " << kind;
    EXPECT_EQ(ability->mType, BattleAbilityType::TemplateAbility) << "template " << kind;
  }

  // The three levels of a skill keep their type and never weaken.
  for (const auto& [kind, gear] : GearTable::GetAllSkills()) {
    if (kind % 10 != 1) continue;
    for (int32_t level = 2; level <= 3; ++level) {
      const auto lower = AbilityTable::Get(kind + level - 2);
      const auto higher = AbilityTable::Get(kind + level - 1);
      if (!lower || !higher || !GearTable::Get(kind + level - 1)) continue;
      SCOPED_TRACE("skill " + std::to_string(kind + level - 1));
      EXPECT_EQ(higher->mType, lower->mType);
      EXPECT_EQ(higher->mEffectType, lower->mEffectType);
      for (size_t p = 0; p < 3; ++p) EXPECT_GE(higher->mParameterBaseValue[p], lower->mParameterBaseValue[p]);
    }
  }
}

TEST_F(SampleBundleAbilityTest, RandomAbilityGroupsNameRolledStatsOfTheirOwnGroup) {
  std::set<int32_t> groupsUsed;
  for (const auto& [kind, gear] : GearTable::GetAll()) {
    if (gear->mAbilityGroup != 0) groupsUsed.insert(gear->mAbilityGroup);
  }
  ASSERT_FALSE(groupsUsed.empty());
  for (const int32_t group : groupsUsed) {
    SCOPED_TRACE("random-ability group " + std::to_string(group));
    const auto rows = GearRandomAbilityGroupTable::GetGroup(group);
    ASSERT_TRUE(rows.has_value());
    std::set<int32_t> kinds;
    for (const auto& row : *rows) {
      const auto ability = AbilityTable::Get(row.mAbilityKind);
      ASSERT_NE(ability, nullptr) << "ability " << row.mAbilityKind;
      // A rolled ability adds its deviation to a permanent stat; the gear viewer lists
      // a group's abilities through their roll group.
      EXPECT_TRUE(IsPermanentStat(ability->mType)) << "ability " << row.mAbilityKind;
      EXPECT_EQ(ability->mRollGroup, group) << "ability " << row.mAbilityKind;
      EXPECT_LT(ability->mParameterBounds[0][0], ability->mParameterBounds[0][1]) << "nothing to roll";
      kinds.insert(row.mAbilityKind);
    }
    std::set<int32_t> listed;
    for (const auto& ability : AbilityTable::GetAllInGroup(group)) listed.insert(ability->mKind);
    EXPECT_EQ(listed, kinds);
  }
}

TEST_F(SampleBundleAbilityTest, HeroesNameExistingClassesConstellationsAndHarmonics) {
  ASSERT_FALSE(PawnTable::GetAll().empty());
  const int32_t bestStoneBoost = StarStoneReinforceTable::GetAll().back()->mHarmonicValue;
  std::set<int32_t> constellations;
  for (const auto& [kind, hero] : PawnTable::GetAll()) {
    SCOPED_TRACE("hero " + std::to_string(kind));
    const auto faction = static_cast<int32_t>(hero->mFaction);
    const auto heroClass = ClassTable::Get(hero->mBaseClass);
    ASSERT_NE(heroClass, nullptr);
    EXPECT_TRUE((heroClass->mApplicableWeaponType >> (hero->mLockWeaponType - 1)) & 1) << "weapon not in class mask";
    EXPECT_GT(heroClass->mAggroRate, 0.0f);

    const auto constellation = ConstellationTable::Get(hero->mConstellation);
    ASSERT_NE(constellation, nullptr);
    EXPECT_TRUE(constellations.insert(hero->mConstellation).second) << "constellation shared";
    EXPECT_EQ(constellation->mSockets.size(), static_cast<size_t>(kStarStonesPerHero));
    EXPECT_EQ(std::count_if(constellation->mSockets.begin(), constellation->mSockets.end(),
                            [](const auto& socket) { return socket.mIsCoreSocket; }),
              1);
    // A socket takes a bit set of the four gem elements, and the sample gems hold one
    // of its kind (core or common) for every socket, so the gem change lists some.
    for (const auto& socket : constellation->mSockets) {
      EXPECT_TRUE(socket.mApplicableElement > 0 && socket.mApplicableElement < (1 << kGemElements))
          << "socket mask " << socket.mApplicableElement;
      const int32_t subType = socket.mIsCoreSocket ? kCoreGemSubType : kCommonGemSubType;
      EXPECT_TRUE(std::any_of(GearTable::GetAll().begin(), GearTable::GetAll().end(),
                              [&](const auto& entry) {
                                const auto& gem = entry.second;
                                return gem->mType == GearType::Gem && gem->mSubType == subType && gem->mFaction >= 0 &&
                                       gem->mFaction < kGemElements && (socket.mApplicableElement >> gem->mFaction) & 1;
                              }))
          << "no sample gem fits socket mask " << socket.mApplicableElement;
    }
    for (const auto& link : constellation->mLinks) {
      EXPECT_TRUE(0 <= link.mIndexHead && link.mIndexHead < static_cast<int32_t>(constellation->mSockets.size()));
      EXPECT_TRUE(0 <= link.mIndexTail && link.mIndexTail < static_cast<int32_t>(constellation->mSockets.size()));
      EXPECT_NE(link.mIndexHead, link.mIndexTail);
    }

    // The hero's harmonics: rising thresholds that its own star stones can reach, each
    // an ability for heroes of its faction.
    const auto harmonics = HarmonicTable::Get(hero->mHarmonicID);
    ASSERT_NE(harmonics, nullptr);
    int32_t previous = 0;
    for (size_t i = 0; i < harmonics->mHarmonicKinds.size(); ++i) {
      EXPECT_GT(harmonics->mRequirements[i], previous);
      previous = harmonics->mRequirements[i];
      const auto ability = AbilityTable::Get(harmonics->mHarmonicKinds[i]);
      ASSERT_NE(ability, nullptr) << "harmonic " << harmonics->mHarmonicKinds[i];
      EXPECT_EQ(ability->mRequiredFaction, faction) << "harmonic " << harmonics->mHarmonicKinds[i];
      // The hero rules turn each granted kind into a gear view of that kind.
      const auto gear = GearTable::Get(harmonics->mHarmonicKinds[i]);
      ASSERT_NE(gear, nullptr) << "harmonic " << harmonics->mHarmonicKinds[i] << " has no gear row";
      EXPECT_EQ(gear->mType, GearType::Harmonic) << "harmonic " << harmonics->mHarmonicKinds[i];
      EXPECT_EQ(gear->mAbilityKind[0], harmonics->mHarmonicKinds[i]);
    }
    EXPECT_LE(previous, kStarStonesPerHero * bestStoneBoost) << "the last harmonic is out of reach";
    std::vector<int32_t> all;
    HarmonicTable::AppendToList(hero->mHarmonicID, kStarStonesPerHero * bestStoneBoost, all);
    EXPECT_EQ(all.size(), harmonics->mHarmonicKinds.size());
  }
  // Gem elements are factions, their harmonics the same kinds the harmonic sets grant.
  for (const auto& row : GemHarmonicTable::GetAll()) {
    EXPECT_NE(FactionTable::Get(row->mElement), nullptr) << "element " << row->mElement;
    const auto ability = AbilityTable::Get(row->mHarmonicKind);
    ASSERT_NE(ability, nullptr) << "gem harmonic " << row->mHarmonicKind;
    EXPECT_EQ(ability->mRequiredFaction, row->mElement);
    EXPECT_NE(GearTable::Get(row->mHarmonicKind), nullptr) << "gem harmonic " << row->mHarmonicKind;
  }
  // Every class row's weapons are the weapon types of the weapons made for the class.
  for (const auto& [kind, gear] : GearTable::GetAll()) {
    if (gear->mType != GearType::Weapon) continue;
    for (const auto& [classKind, row] : ClassTable::GetAll()) {
      if (!((static_cast<uint32_t>(gear->mApplicableClass) >> static_cast<uint32_t>(classKind)) & 1u)) continue;
      EXPECT_TRUE((row->mApplicableWeaponType >> gear->mSubType) & 1) << "weapon " << kind << ", class " << classKind;
    }
  }
}

TEST_F(SampleBundleAbilityTest, TalentsGrowEveryLevelUpToTheirCap) {
  ASSERT_FALSE(TalentTable::GetAll().empty());
  int32_t highestCap = 0;
  for (const auto& [kind, talent] : TalentTable::GetAll()) {
    SCOPED_TRACE("talent " + std::to_string(kind));
    highestCap = std::max(highestCap, talent->mLevelCap);
    const auto group = GrowthGroupTable::Get(talent->mGrowthGroupKind);
    ASSERT_NE(group, nullptr) << "growth group " << talent->mGrowthGroupKind;
    EXPECT_GE(static_cast<int32_t>(group->mScales.size()), talent->mLevelCap);
    for (size_t i = 1; i < group->mScales.size(); ++i) EXPECT_GT(group->mScales[i], group->mScales[i - 1]);
    const auto gear = GearTable::Get(talent->mGearKind);
    ASSERT_NE(gear, nullptr);
    const auto ability = AbilityTable::Get(gear->mAbilityKind[0]);
    ASSERT_NE(ability, nullptr);
    EXPECT_EQ(ability->mGrowthGroup, talent->mGrowthGroupKind);
  }
  // The common talent's levels run from 0 without a gap, their limits never fall and
  // the last lets every talent reach its cap.
  ASSERT_GE(CommonTalentCostTable::MaxKey(), 0);
  int32_t previousLimit = 0;
  for (int32_t level = 0; level <= CommonTalentCostTable::MaxKey(); ++level) {
    const auto row = CommonTalentCostTable::GetByIndex(level);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->mLevel, level);
    EXPECT_GE(row->mLimitLevel, previousLimit);
    previousLimit = row->mLimitLevel;
  }
  EXPECT_GE(previousLimit, highestCap);
  EXPECT_EQ(CommonTalentCostTable::GetNextLevel(previousLimit, 0), 0);  // nothing lifts the highest limit
}

TEST_F(SampleBundleAbilityTest, AwakeningCapsMatchTheHeroLevelRange) {
  const auto& tiers = AwakeningTable::AllData();
  ASSERT_FALSE(tiers.empty());
  EXPECT_EQ(AwakeningTable::PawnLevelCapNoAwakening(), tiers.front()->mMaxLevel);
  int32_t previousCap = 1;
  int32_t previousRarity = 0;
  for (size_t i = 0; i < tiers.size(); ++i) {
    const auto& tier = *tiers[i];
    SCOPED_TRACE("tier " + std::to_string(tier.mTier));
    EXPECT_EQ(tier.mTier, static_cast<int32_t>(i));
    EXPECT_EQ(tier.mMinLevel, previousCap);  // a hero awakens at the cap of the tier below
    EXPECT_GT(tier.mMaxLevel, tier.mMinLevel);
    EXPECT_GE(tier.mRarity, previousRarity);
    EXPECT_LE(tier.mBreakLimit, 10);
    if (tier.mTier > 0) {
      for (const auto& merch : tier.mRequireMerch) EXPECT_TRUE(IsValidMerch(merch));
      EXPECT_NE(AwakeningTable::Get(tier.mTier), nullptr);
    }
    previousCap = tier.mMaxLevel;
    previousRarity = tier.mRarity;
  }
  // The last tier's cap is the hero's cap before over-limit steps: with every step the
  // attribute curves and level costs reach it exactly.
  for (const auto& [kind, hero] : PawnTable::GetAll()) {
    SCOPED_TRACE("hero " + std::to_string(kind));
    EXPECT_EQ(AwakeningTable::GetHardLevelCap(hero->mMaxRarity), previousCap);
    EXPECT_GE(AwakeningTable::GetHardLevelCap(hero->mPullRarityMin), tiers.front()->mMaxLevel);
    const int32_t highest = previousCap + OverLimitTable::GetTotalLevelCap(kind, OverLimitTable::kSteps);
    const auto* curve = PawnAttributeTable::GetGroup(hero->mAttributeGroup);
    ASSERT_NE(curve, nullptr);
    EXPECT_EQ(static_cast<int32_t>(curve->size()), highest);
    EXPECT_EQ(static_cast<int32_t>(PawnUpgradeTable::GetAll().size()), highest);
    for (const auto& tier : tiers) {
      if (tier->mTier > 0) {
        EXPECT_GT(ExpressAwakeningTable::GetPrice(hero->mGrade, tier->mTier), 0);
      }
    }
  }
}

TEST_F(SampleBundleAbilityTest, GemAndGearGrowthTablesCoverEveryQualityLevelAndRarity) {
  // Every star-stone quality above 0 can be reached, consuming what the star-stone
  // table says a stone one quality lower needs.
  const auto& stoneQualities = StarStoneReinforceTable::GetAll();
  ASSERT_FALSE(stoneQualities.empty());
  for (size_t quality = 1; quality < stoneQualities.size(); ++quality) {
    SCOPED_TRACE("gem quality " + std::to_string(quality));
    const auto row = GemReinforceTable::Get(static_cast<int16_t>(quality));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->mMaterialCount, stoneQualities[quality - 1]->mConsumingCount);
    EXPECT_GT(row->mMoneyPrice, 0);
    EXPECT_TRUE(0 < row->mSuccessRate && row->mSuccessRate <= GemReinforceTable::baseRate);
  }
  EXPECT_EQ(GemReinforceTable::Get(static_cast<int16_t>(stoneQualities.size())), nullptr);
  for (const auto& [kind, gear] : GearTable::GetAll()) {
    if (gear->mType == GearType::Gem) {
      EXPECT_NE(GemSalvageTable::Get(gear->mRarity), nullptr) << "star stone " << kind;
    }
  }
  int32_t money = 0;
  int32_t dust = 0;
  for (int32_t level = 1; level < GemUpgradeTable::kMaxLevel; ++level) {
    int32_t nextMoney = 0;
    int32_t nextDust = 0;
    GemUpgradeTable::Get(level, nextMoney, nextDust);
    EXPECT_GT(nextMoney, money) << "gem level " << level;
    EXPECT_GT(nextDust, dust) << "gem level " << level;
    money = nextMoney;
    dust = nextDust;
  }
  for (int16_t level = 1; level < GearUpgradeTable::kMaxLevel; ++level) {
    EXPECT_GT(GearUpgradeTable::Get(level), 0) << "gear level " << level;
    if (level > 1) {
      EXPECT_GE(GearUpgradeTable::Get(level), GearUpgradeTable::Get(static_cast<int16_t>(level - 1)));
    }
  }

  // Variants: each pool holds its root as the plain gear and pieces of the same slot,
  // rarity and class, every one a gear row.
  for (const auto& [root, pool] : GearVariantTable::GetAll()) {
    SCOPED_TRACE("variant root " + std::to_string(root));
    const auto rootGear = GearTable::Get(root);
    ASSERT_NE(rootGear, nullptr);
    int32_t variant = -1;
    EXPECT_EQ(GearVariantTable::GetRootKindWithVariant(root, variant), root);
    EXPECT_EQ(variant, 0);
    for (size_t i = 0; i < pool->mPool.size(); ++i) {
      const auto gear = GearTable::Get(pool->mPool[i]);
      ASSERT_NE(gear, nullptr) << "pool gear " << pool->mPool[i];
      EXPECT_EQ(gear->mType, rootGear->mType);
      EXPECT_EQ(gear->mSubType, rootGear->mSubType);
      EXPECT_EQ(gear->mRarity, rootGear->mRarity);
      EXPECT_EQ(gear->mApplicableClass, rootGear->mApplicableClass);
      EXPECT_GT(pool->mWeights[i], 0);
      EXPECT_EQ(pool->mVariantKind[i] == 0, pool->mPool[i] == root);
    }
  }

  int32_t slot = 0;
  for (const auto& row : ResonatingCrystalUnlockTable::GetAll()) {
    EXPECT_EQ(row->mSlot, ++slot);
  }
}

TEST_F(SampleBundleAbilityTest, AccountLevelsRunFromOneToTheCapWithRisingExperience) {
  const int32_t cap = AccountLevelTable::maxLevel();
  ASSERT_GT(cap, 1);
  EXPECT_EQ(static_cast<int32_t>(AccountLevelTable::GetAll().size()), cap);
  std::shared_ptr<AccountLevelTable::Data> previous;
  for (int32_t level = 1; level <= cap; ++level) {
    SCOPED_TRACE("account level " + std::to_string(level));
    const auto row = AccountLevelTable::GetAll().Get(level);
    ASSERT_NE(row, nullptr);
    EXPECT_FALSE(row->mRewardInfoList.empty());
    for (const auto& reward : row->mRewardInfoList) EXPECT_TRUE(IsValidMerch(reward));
    EXPECT_GT(row->mLegionTeamSizeLimit, 0);
    if (previous) {
      EXPECT_GT(row->mExperience, previous->mExperience);
      EXPECT_GE(row->mStaminaCap, previous->mStaminaCap);
      EXPECT_GE(row->mBarracksCapacity, previous->mBarracksCapacity);
      EXPECT_GE(row->mGearCapacity, previous->mGearCapacity);
      EXPECT_GE(row->mSkillScrollCapacity, previous->mSkillScrollCapacity);
      EXPECT_GE(row->mGemCapacity, previous->mGemCapacity);
      EXPECT_GE(row->mJewelleryCapacity, previous->mJewelleryCapacity);
    } else {
      EXPECT_GT(row->mExperience, 0);
    }
    previous = row;
  }
  // The barracks hold at least the sample's heroes from the first level, and every
  // talent unlocks below the cap.
  EXPECT_GE(AccountLevelTable::Get(1)->mBarracksCapacity, static_cast<int32_t>(PawnTable::GetAll().size()));
  for (const auto& [kind, talent] : TalentTable::GetAll()) EXPECT_LE(talent->mUnlockLevel, cap) << "talent " << kind;
}

TEST_F(SampleBundleAbilityTest, AvatarsAndVoicesReferToExistingHeroesAndSkins) {
  std::set<int32_t> heroesWithAvatar;
  for (const auto& [kind, avatar] : AvatarTable::GetAll()) {
    SCOPED_TRACE("avatar " + std::to_string(kind));
    EXPECT_GE(kind, 1);  // below 1 stands for the character icon
    EXPECT_NE(PawnTable::Get(avatar->mReferencePawn), nullptr);
    if (avatar->mSKinKind >= 1) {
      EXPECT_TRUE(GearTable::IsValidSkinKindForPawn(avatar->mSKinKind, avatar->mReferencePawn));
    } else {
      heroesWithAvatar.insert(avatar->mReferencePawn);
    }
    EXPECT_FALSE(avatar->mAssetName.empty());
  }
  for (const auto& [kind, hero] : PawnTable::GetAll()) {
    EXPECT_EQ(heroesWithAvatar.count(kind), 1u) << "hero " << kind << " has no avatar of its default look";
  }
  for (int16_t type = -1; type <= 8; ++type) {
    const auto files = UnlockablePawnVoiceTable::Get(type);
    if (!files) continue;
    for (const auto& file : *files) {
      SCOPED_TRACE(file->PawnVoiceFileName);
      EXPECT_EQ(file->mFeature, UnlockablePawnVoice::Pawn);
      EXPECT_NE(PawnTable::Get(file->mRequirement), nullptr);
    }
  }
}

}  // namespace
