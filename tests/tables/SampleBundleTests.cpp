// The sample game's tables as the client loads them: the packed bundle "tables" of
// data/StreamingAssets read through the bundle manager and Table::LoadAll, then the
// facts that tie the tables together (every id a row names resolves to a row of the
// right kind, every growth table reaches the caps the heroes can reach). The content
// itself is described in docs/sample-game.md.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/ABM.h"
#include "platform/AppFolders.h"
#include "platform/Asset.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "support/TableFixture.h"
#include "support/TempFolder.h"
#include "tables/ExpressAwakeningTable.h"
#include "tables/ExpressGearReinforceTable.h"
#include "tables/ExpressLimitBreakTable.h"
#include "tables/FactionTable.h"
#include "tables/GearFactionMappingTable.h"
#include "tables/GearFeedTable.h"
#include "tables/GearRandomAbilityGroupTable.h"
#include "tables/GearRefineTable.h"
#include "tables/GearReinforceTable.h"
#include "tables/GearSalvageTable.h"
#include "tables/GearTable.h"
#include "tables/GearType.h"
#include "tables/MerchInfo.h"
#include "tables/OverLimitTable.h"
#include "tables/PawnAttributeTable.h"
#include "tables/PawnFetterTable.h"
#include "tables/PawnHandbookTable.h"
#include "tables/PawnLimitBreakTable.h"
#include "tables/PawnMergeTable.h"
#include "tables/PawnRankScoreTable.h"
#include "tables/PawnSalvageTable.h"
#include "tables/PawnStrategyTable.h"
#include "tables/PawnTable.h"
#include "tables/PawnUpgradeTable.h"
#include "tables/StarStoneReinforceTable.h"
#include "tables/SuitMapTable.h"
#include "tables/Table.h"
#include "tables/TableRegistry.h"
#include "tables/TalentResetTable.h"
#include "tables/TalentTable.h"
#include "tables/TalentUpgradeTable.h"

namespace {

namespace fs = std::filesystem;

// The level cap of a hero before over-limit steps (the last awakening tier's cap).
constexpr int32_t kBaseLevelCap = 100;
// Heroes must carry exactly this value as mMaxRarity. Salvage and rank-score rows are expected for
// rarities 1 to 10, and the score rows for limit-break steps follow directly after, from key 11.
constexpr int32_t kMaxRarity = 10;
constexpr int32_t kLimitBreakSteps = 10;
constexpr int32_t kAwakeningTiers = 4;
// Qualities count from 0, so the valid star stone rows are 0 to 15.
constexpr int32_t kStarStoneQualities = 16;

// Reads mApplicableClass as a bit mask in which bit n stands for class n. A mask of 6 (binary 110)
// holds classes 1 and 2: 6 >> 2 is 1, so class 2 fits, while 6 >> 0 has its lowest bit clear, so
// class 0 does not. The cast to unsigned keeps bit 31 from being treated as a sign, and masking
// the shift with 31 keeps the shift defined for any id, at the price that class 33 reads the same
// bit as class 1.
bool HasClass(const GearTable::Data& gear, int32_t classId) {
  return (static_cast<uint32_t>(gear.mApplicableClass) >> (static_cast<uint32_t>(classId) & 31u)) & 1u;
}

// The tables the sample fills: asset name, a handle of the table class and whether
// the class holds rows.
struct SampleTable {
  // Serves both as the asset name inside the bundle and as the name under which Table::Find looks
  // for a loaded table, so the two must agree.
  std::string mAsset;
  // Makes a fresh handle on each call. The rows are read through static functions of the table
  // class, so a temporary handle is enough to load or empty a table.
  std::function<std::shared_ptr<Table>()> mMake;
  // Must be called after loading, since it looks at the class's current rows. Where it probes a
  // single row, such as group 1 or rarity 1, the sample has to contain that very row.
  std::function<bool()> mFilled;
};

// The one list behind three jobs: loading what LoadAll left out, emptying the tables between
// tests, and checking that each asset is present and filled. A table newly added to the sample
// needs an entry here, or none of the three covers it.
const std::vector<SampleTable>& SampleTables() {
  static const std::vector<SampleTable> tables = {
      {"PawnData", [] { return std::make_shared<PawnTable>(); }, [] { return !PawnTable::GetAll().empty(); }},
      {"PawnAttributeData", [] { return std::make_shared<PawnAttributeTable>(); },
       [] { return PawnAttributeTable::GetGroup(1) != nullptr; }},
      {"PawnStrategyData", [] { return std::make_shared<PawnStrategyTable>(); },
       [] { return !PawnStrategyTable::GetAll().empty(); }},
      {"FactionData", [] { return std::make_shared<FactionTable>(); }, [] { return !FactionTable::AllData().empty(); }},
      {"PawnFetterData", [] { return std::make_shared<PawnFetterTable>(); },
       [] { return !PawnFetterTable::GetAll().empty(); }},
      {"PawnHandbookData", [] { return std::make_shared<PawnHandbookTable>(); },
       [] { return !PawnHandbookTable::GetOrder().empty(); }},
      {"GearData", [] { return std::make_shared<GearTable>(); }, [] { return !GearTable::GetAll().empty(); }},
      {"SuitMapData", [] { return std::make_shared<SuitMapTable>(); }, [] { return !SuitMapTable::GetAll().empty(); }},
      {"GearFactionMappingData", [] { return std::make_shared<GearFactionMappingTable>(); },
       [] { return !GearFactionMappingTable::GetAll().empty(); }},
      {"GearRandomAbilityGroupData", [] { return std::make_shared<GearRandomAbilityGroupTable>(); },
       [] { return GearRandomAbilityGroupTable::GetGroup(1).has_value(); }},
      {"GearReinforceData", [] { return std::make_shared<GearReinforceTable>(); },
       [] { return !GearReinforceTable::GetAll().empty(); }},
      {"GearFeedData", [] { return std::make_shared<GearFeedTable>(); },
       [] { return GearFeedTable::Get(1, 0) != nullptr; }},
      {"GearRefineData", [] { return std::make_shared<GearRefineTable>(); },
       [] { return GearRefineTable::Get(1, 0) != nullptr; }},
      {"GearSalvageData", [] { return std::make_shared<GearSalvageTable>(); },
       [] { return GearSalvageTable::Get(1) != nullptr; }},
      {"PawnUpgradeData", [] { return std::make_shared<PawnUpgradeTable>(); },
       [] { return !PawnUpgradeTable::GetAll().empty(); }},
      {"PawnMergeData", [] { return std::make_shared<PawnMergeTable>(); },
       [] { return !PawnMergeTable::GetAll().empty(); }},
      {"PawnLimitBreakData", [] { return std::make_shared<PawnLimitBreakTable>(); },
       [] { return PawnLimitBreakTable::Get(1) != nullptr; }},
      {"PawnSalvageData", [] { return std::make_shared<PawnSalvageTable>(); },
       [] { return PawnSalvageTable::Get(1) != nullptr; }},
      {"ExpressLimitBreakData", [] { return std::make_shared<ExpressLimitBreakTable>(); },
       [] { return !ExpressLimitBreakTable::GetAll().empty(); }},
      {"ExpressAwakeningData", [] { return std::make_shared<ExpressAwakeningTable>(); },
       [] { return !ExpressAwakeningTable::GetAll().empty(); }},
      {"ExpressGearReinforceData", [] { return std::make_shared<ExpressGearReinforceTable>(); },
       [] { return !ExpressGearReinforceTable::GetAll().empty(); }},
      {"PawnRankScoreData", [] { return std::make_shared<PawnRankScoreTable>(); },
       [] { return !PawnRankScoreTable::AllData().empty(); }},
      {"OverLimitData", [] { return std::make_shared<OverLimitTable>(); },
       [] { return !OverLimitTable::GetAll().empty(); }},
      {"StarStoneReinforceData", [] { return std::make_shared<StarStoneReinforceTable>(); },
       [] { return !StarStoneReinforceTable::GetAll().empty(); }},
      {"TalentData", [] { return std::make_shared<TalentTable>(); }, [] { return !TalentTable::GetAll().empty(); }},
      {"TalentUpgradeData", [] { return std::make_shared<TalentUpgradeTable>(); },
       [] { return TalentUpgradeTable::GetAll().size() > 0 && TalentUpgradeTable::Get(1) > 0; }},
      {"TalentResetData", [] { return std::make_shared<TalentResetTable>(); },
       [] { return !TalentResetTable::GetAll().empty(); }},
  };
  return tables;
}

// Loads the real sample bundle anew for each test. GoogleTest builds a new fixture object per
// test, but the table rows are static and outlive it, which is why the fixture also has to empty
// them.
class SampleBundleTest : public TableFixture {
 protected:
  // The order matters: the folders are set before the bundle manager starts, the manager has to
  // run before LoadAll can read the bundle, and the fallback loop comes last because it asks which
  // tables LoadAll has already filled.
  void SetUp() override {
    TableFixture::SetUp();
    // GAME_SOURCE_DIR is fixed when the tests are built, so the bundle is found whatever the
    // working directory of the test run is.
    AppFolders::SetStreamingAssetsPath((fs::path(GAME_SOURCE_DIR) / "data" / "StreamingAssets").string());
    // Points persistent data at this test's own temporary folder, so files left by an installed
    // game or by another test play no part.
    AppFolders::SetPersistentDataPath(mPersistent.path());
    (void)GameObject::Create("Managers")->AddComponent<ABM>();
    ABM::StartUp();
    {
      // The capture lives only as long as this block, so mProblems describes LoadAll alone and not
      // the start-up before it or the fallback loads after it.
      LogCapture log;
      Table::LoadAll();
      // Tables without a sample text stay empty; the manager notes each missing asset.
      for (const auto& entry : log.Entries()) {
        // Drops everything below a warning, and also the missing-asset message at any level. A
        // sample table absent from the bundle is therefore not reported through mProblems; the
        // first test finds it by asking the bundle for each asset by name.
        if (entry.level < LogLevel::Warning || entry.message.starts_with("AssetBundle \"tables\" has no asset")) {
          continue;
        }
        mProblems.push_back(entry.message);
      }
    }
    // A table LoadAll does not reach (the random-ability groups, which only the
    // designer tool loads) is loaded from the same bundle, so that its facts are
    // checked too.
    for (const auto& table : SampleTables()) {
      // A table that LoadAll has already registered is left alone, so its rows are not loaded a
      // second time.
      if (Table::Find(table.mAsset)) continue;
      // An asset that is not in the bundle is passed over silently here, and the first test then
      // reports it. The handle dies at the end of the statement, while the rows stay reachable
      // through the table's static functions.
      if (const auto text = ABM::Load<TextAsset>("tables", table.mAsset)) table.mMake()->Load(text->text(), false);
    }
  }

  // Undoes SetUp in reverse: the bundles go first, then the folder paths they were found through,
  // and the base fixture last.
  void TearDown() override {
    ABM::Clear();
    AppFolders::Reset();
    TableFixture::TearDown();
  }

  // Names this suite's tables for the base fixture. Rows are shared by the whole test process, so
  // a table left out here could carry sample rows into an unrelated test.
  void ResetTables() override {
    for (const auto& table : SampleTables()) table.mMake()->Load("", false);
    PawnLimitBreakTable::Clear();
    PawnSalvageTable::Clear();
    TalentResetTable::Reset();
    GearRandomAbilityGroupTable::Clear();
  }

  // The gear row of a kind, failing the test when it is absent or of another type.
  static std::shared_ptr<GearTable::Data> GearOf(int32_t kind, GearType type) {
    // Both checks are non-fatal, so the calling test goes on to report further rows. Some callers
    // ignore the result and call this just for its checks.
    const auto gear = GearTable::Get(kind);
    EXPECT_NE(gear, nullptr) << "gear " << kind << " is missing";
    if (gear) {
      EXPECT_EQ(gear->mType, type) << "gear " << kind;
    }
    // A row of the wrong type is returned as null too, because mSubType means something different
    // for each gear type. Callers guard with an if and never read a field under the wrong meaning.
    return gear && gear->mType == type ? gear : nullptr;
  }

  // A member rather than a local of SetUp, so that it exists before the manager object is created
  // and is destroyed only after TearDown has finished. Being declared first, it also outlives the
  // temporary folder.
  Engine mEngine;
  TempFolder mPersistent{"sample-bundle"};
  // Message texts of the warnings and errors logged during LoadAll, in the order they were logged.
  std::vector<std::string> mProblems;
};

TEST_F(SampleBundleTest, EveryTableLoadsCleanlyAndHoldsRows) {
  // Comparing with an empty list, instead of testing for emptiness, makes a failure print the
  // offending messages.
  EXPECT_EQ(mProblems, std::vector<std::string>{});  // no load error, no duplicate-key warning
  for (const auto& [asset, make, isFilled] : SampleTables()) {
    // Checked apart from the row test below, so that a missing asset can be told from one that is
    // present but yields no rows.
    EXPECT_NE(ABM::Load<TextAsset>("tables", asset), nullptr) << asset << " is not in the bundle";
    EXPECT_TRUE(isFilled()) << asset << " loaded no rows";
  }
  // The sample's scale: a dozen heroes over several factions and every class.
  std::set<Faction> factions;
  std::set<int32_t> classes;
  // The sets keep distinct values only, so twelve heroes of one class count as a single class.
  for (const auto& [kind, hero] : PawnTable::GetAll()) {
    factions.insert(hero->mFaction);
    classes.insert(hero->mBaseClass);
  }
  // Lower bounds, so the sample can grow without a change here.
  EXPECT_GE(PawnTable::GetAll().size(), 12u);
  EXPECT_GE(factions.size(), 4u);
  EXPECT_GE(classes.size(), 3u);
}

TEST_F(SampleBundleTest, HeroesNameExistingRowsOfTheRightKind) {
  // Without this stop an empty hero table would let the loops below pass without checking a single
  // row.
  ASSERT_FALSE(PawnTable::GetAll().empty());
  for (const auto& [kind, hero] : PawnTable::GetAll()) {
    SCOPED_TRACE("hero " + std::to_string(kind));
    EXPECT_NE(FactionTable::Get(static_cast<int32_t>(hero->mFaction)), nullptr);
    EXPECT_NE(PawnStrategyTable::Get(hero->mStrategyPreset), nullptr);
    // The pull range must be ordered and lie within the hero's cap: 3 to 5 with a cap of 10
    // passes, while 5 to 3 fails, and so does a cap of 9.
    EXPECT_TRUE(1 <= hero->mPullRarityMin && hero->mPullRarityMin <= hero->mPullRarityMax &&
                hero->mPullRarityMax <= hero->mMaxRarity && hero->mMaxRarity == kMaxRarity);
    EXPECT_GT(hero->mLockWeaponType, 0);

    // The default weapon fits the hero's class and weapon lock.
    if (const auto weapon = GearOf(hero->mDefaultWeapon, GearType::Weapon)) {
      // The weapon lock counts from 1 and the weapon sub-type from 0, so a weapon of sub-type 0
      // fits lock 1. This is why a lock of 0 is rejected above.
      EXPECT_EQ(weapon->mSubType + 1, hero->mLockWeaponType);
      EXPECT_TRUE(HasClass(*weapon, hero->mBaseClass));
    }
    // Every default gear exists and suits the class; one ultra skill leads the list.
    ASSERT_EQ(static_cast<int32_t>(hero->mDefaultGear.size()), hero->mNumDefaultGears);
    // Counts ultras anywhere in the default gear; a skill is an ultra when its sub-type is 0.
    // Which skill is the main one is checked separately after the loop.
    int32_t ultras = 0;
    for (const int32_t gearKind : hero->mDefaultGear) {
      const auto gear = GearTable::Get(gearKind);
      ASSERT_NE(gear, nullptr) << "default gear " << gearKind;
      EXPECT_TRUE(HasClass(*gear, hero->mBaseClass)) << "default gear " << gearKind;
      if (gear->mType == GearType::Weapon) {
        EXPECT_EQ(gear->mSubType + 1, hero->mLockWeaponType);
      }
      if (gear->mType == GearType::Skill && gear->mSubType == 0) ++ultras;
    }
    EXPECT_EQ(ultras, 1);
    // The lookup goes from hero kind to gear kind to gear row. The row must be an ultra, and its
    // first ability slot must be filled.
    const auto mainSkill = GearTable::Get(PawnTable::GetMainSkillKind(kind));
    ASSERT_NE(mainSkill, nullptr);
    EXPECT_EQ(mainSkill->mSubType, 0);  // the ultra
    EXPECT_NE(mainSkill->mAbilityKind[0], 0);

    GearOf(hero->mTrait, GearType::Trait);
    // The drop skill is not optional: GearOf records a failure when the row is absent, and the if
    // only protects the sub-type check.
    if (const auto drop = GearOf(hero->mDropSkill, GearType::Skill)) {
      EXPECT_EQ(drop->mSubType, 1);  // a passive
    }
    // Each complete skin of the hero is registered with it.
    EXPECT_GE(hero->mNumSkins, 1);
    // Only the first mNumSkins slots count as filled; later slots are not looked at.
    for (int32_t slot = 0; slot < hero->mNumSkins; ++slot) {
      EXPECT_TRUE(GearTable::IsValidSkinKindForPawn(hero->mSkinKinds[static_cast<size_t>(slot)], kind));
    }
  }
  // The same link seen from the other side. A skin keeps its hero's kind in mSubType, so a skin
  // that points to a hero must also be found in that hero's own list, where an index of 0 or more
  // means found.
  for (const auto& [skinKind, skin] : GearTable::GetAllSkin()) {
    EXPECT_NE(PawnTable::Get(skin->mSubType), nullptr) << "skin " << skinKind;
    EXPECT_GE(PawnTable::SkinIndex(skin->mSubType, skinKind), 0) << "skin " << skinKind;
  }
  for (const auto& [gearKind, gear] : GearTable::GetAll()) {
    if (GearTable::IsIncompleteSkin(*gear)) {
      EXPECT_EQ(PawnTable::SkinIndex(gear->mSubType, gearKind), -1) << "incomplete skin " << gearKind;
    }
  }
}

TEST_F(SampleBundleTest, GrowthTablesReachEveryRarityLevelAndStepAHeroCanReach) {
  ASSERT_FALSE(PawnTable::GetAll().empty());
  // Collected across all heroes so that the price checks at the end run once per grade in use, not
  // once per hero.
  std::set<int16_t> grades;
  int32_t highestLevelCap = 0;
  for (const auto& [kind, hero] : PawnTable::GetAll()) {
    SCOPED_TRACE("hero " + std::to_string(kind));
    grades.insert(hero->mGrade);
    // Merges from the lowest pulled rarity up to the last step below the cap; from
    // the cap on, five over-limit steps raise the level cap.
    for (int32_t rarity = hero->mPullRarityMin; rarity < hero->mMaxRarity; ++rarity) {
      // A merge row is keyed by the rarity the hero has before merging. A hero pulled at 3 with a
      // cap of 10 needs rows 3 to 9, and the highest row must be 9, since nothing merges from the
      // cap itself.
      const auto merge = PawnMergeTable::Get(kind, rarity);
      ASSERT_NE(merge, nullptr) << "merge at rarity " << rarity;
      EXPECT_GE(merge->mFoddersNum, 1);
    }
    EXPECT_EQ(PawnMergeTable::GetMaxRarity(kind), hero->mMaxRarity - 1);
    for (int32_t step = 1; step <= OverLimitTable::kSteps; ++step) {
      const auto overLimit = OverLimitTable::Get(kind, step);
      ASSERT_NE(overLimit, nullptr) << "over-limit step " << step;
      EXPECT_GT(overLimit->mAddLevelCap, 0);
      // The count column and the parsed list must agree.
      EXPECT_EQ(overLimit->mMerches.size(), static_cast<size_t>(overLimit->mMerchNumber));
    }
    // The highest level this hero can reach: if the over-limit steps add 50 in total, the cap is
    // 150 and the attribute curve below needs at least 150 rows.
    const int32_t levelCap = kBaseLevelCap + OverLimitTable::GetTotalLevelCap(kind, OverLimitTable::kSteps);

    // The attribute curves reach the level cap and the limit-break curve every step,
    // without any value falling as the level rises.
    const auto* curve = PawnAttributeTable::GetGroup(hero->mAttributeGroup);
    ASSERT_NE(curve, nullptr);
    EXPECT_GE(static_cast<int32_t>(curve->size()), levelCap);
    // Starts at 1 because each row is compared with the one before it. Equal neighbours pass; only
    // a drop fails.
    for (size_t level = 1; level < curve->size(); ++level) {
      EXPECT_GE((*curve)[level].mHitpoints, (*curve)[level - 1].mHitpoints);
      EXPECT_GE((*curve)[level].mMinAttack, (*curve)[level - 1].mMinAttack);
    }
    EXPECT_LT(curve->front().mMinAttack, curve->front().mMaxAttack);
    const auto* limitBreak = PawnAttributeTable::GetGroup(hero->mAttributeGroupLimitBreak);
    ASSERT_NE(limitBreak, nullptr);
    EXPECT_GE(static_cast<int32_t>(limitBreak->size()), kLimitBreakSteps);
    highestLevelCap = std::max(highestLevelCap, levelCap);
  }
  // Every level up to the highest cap has its experience and costs, rising with the level.
  for (int32_t level = 1; level < highestLevelCap; ++level) {
    // Experience is stored under the level being left, so a cap of 150 needs rows 1 to 149. The
    // check is fatal, so a gap is reported once and not again for each level after it.
    ASSERT_GT(PawnUpgradeTable::GetExp(level), 0) << "level " << level;
  }
  // Runs over the whole table and not just up to the highest cap, taking levels to be numbered
  // from 1 without gaps.
  for (int32_t level = 2; level <= static_cast<int32_t>(PawnUpgradeTable::GetAll().size()); ++level) {
    EXPECT_GE(PawnUpgradeTable::GetExp(level), PawnUpgradeTable::GetExp(level - 1)) << "level " << level;
    EXPECT_GE(PawnUpgradeTable::GetSilver(level), PawnUpgradeTable::GetSilver(level - 1)) << "level " << level;
  }
  for (int32_t rarity = 1; rarity <= kMaxRarity; ++rarity) {
    EXPECT_NE(PawnSalvageTable::Get(rarity), nullptr) << "salvage of rarity " << rarity;
    EXPECT_NE(PawnRankScoreTable::Get(rarity), nullptr) << "score of rarity " << rarity;
  }
  for (int32_t step = 1; step <= kLimitBreakSteps; ++step) {
    EXPECT_NE(PawnLimitBreakTable::Get(step), nullptr) << "limit-break step " << step;
    // Rarities and limit-break steps share one score table: keys 1 to 10 are rarities and 11 to 20
    // are steps, so step 3 is looked up as 13.
    EXPECT_NE(PawnRankScoreTable::Get(10 + step), nullptr) << "score of limit-break step " << step;
    for (const int16_t grade : grades) EXPECT_GT(ExpressLimitBreakTable::GetPrice(grade, step), 0);
  }
  for (int32_t tier = 1; tier <= kAwakeningTiers; ++tier) {
    for (const int16_t grade : grades) EXPECT_GT(ExpressAwakeningTable::GetPrice(grade, tier), 0);
  }
}

TEST_F(SampleBundleTest, GearTablesCoverEveryRarityQualityAndCrossReference) {
  // Reinforcement, feeding, refining and salvage cover every rarity and every
  // quality the reinforcement steps reach.
  for (int32_t rarity = 1; rarity <= 5; ++rarity) {
    SCOPED_TRACE("gear rarity " + std::to_string(rarity));
    // The limit is read from the reinforcement table itself, so adding a step there makes the
    // price and feed checks below demand matching rows. The check above zero keeps the
    // reinforcement loop from being skipped unnoticed.
    const int32_t maxQuality = GearReinforceTable::MaxQualityAtRarity(rarity);
    EXPECT_GT(maxQuality, 0);
    for (int32_t quality = 1; quality <= maxQuality; ++quality) {
      const auto step = GearReinforceTable::Get(static_cast<int16_t>(quality), rarity);
      ASSERT_NE(step, nullptr) << "reinforce step " << quality;
      EXPECT_GT(step->mRequireExp, 0);
      // The rate is measured against baseRate, where an equal value means certain success. Zero is
      // refused because such a step could never succeed.
      EXPECT_TRUE(0 < step->mSuccessRate && step->mSuccessRate <= GearReinforceTable::baseRate);
      EXPECT_LE(step->mMinRarity, rarity);
      EXPECT_GT(ExpressGearReinforceTable::GetPrice(rarity, quality), 0);
    }
    // Starts at 0, unlike the reinforcement loop, because gear that was never reinforced can be
    // fed too. With a highest quality of 5 there are five reinforcement steps but six feed rows.
    for (int32_t quality = 0; quality <= maxQuality; ++quality) {
      EXPECT_NE(GearFeedTable::Get(static_cast<int16_t>(rarity), static_cast<int16_t>(quality)), nullptr)
          << "feed at quality " << quality;
    }
    for (int32_t kept = 0; kept <= 2; ++kept) EXPECT_NE(GearRefineTable::Get(rarity, kept), nullptr);
    EXPECT_NE(GearSalvageTable::Get(rarity), nullptr);
  }

  for (const auto& [kind, gear] : GearTable::GetAll()) {
    SCOPED_TRACE("gear " + std::to_string(kind));
    if (gear->mType == GearType::Weapon || gear->mType == GearType::Armor || gear->mType == GearType::Jewellery) {
      EXPECT_TRUE(1 <= gear->mRarity && gear->mRarity <= 5);
      // An empty mask would make HasClass false for every class, leaving gear that nobody could
      // wear.
      EXPECT_NE(gear->mApplicableClass, 0);
      // Relies on the ability groups that SetUp loads through its fallback loop; with none loaded,
      // the list could not be filled.
      EXPECT_FALSE(GearRandomAbilityGroupTable::GetPossibleAbilities(gear->mAbilityGroup, 25).empty());
    }
    if (gear->mType == GearType::Weapon) {
      EXPECT_LT(gear->mMinRange, gear->mMaxRange);
    }
    if (gear->mType == GearType::Armor) {
      EXPECT_TRUE(0 <= gear->mSubType && gear->mSubType <= 2);
    }
    if (gear->mType == GearType::Gem) {
      EXPECT_NE(FactionTable::Get(gear->mFaction), nullptr);
    }
  }

  // Suits: every piece is a weapon or armour piece, every suit a Suit row whose set
  // size its pieces can fill.
  std::map<int32_t, int32_t> piecesPerSuit;
  for (const auto& row : SuitMapTable::GetAll()) {
    const auto piece = GearTable::Get(row->mGearKind);
    ASSERT_NE(piece, nullptr) << "suit piece " << row->mGearKind;
    EXPECT_TRUE(piece->mType == GearType::Weapon || piece->mType == GearType::Armor) << row->mGearKind;
    // A suit not seen before starts at 0 through the map's operator[], so only suits named by some
    // row are checked in the next loop.
    ++piecesPerSuit[row->mSuitKind];
  }
  for (const auto& [suitKind, pieces] : piecesPerSuit) {
    if (const auto suit = GearOf(suitKind, GearType::Suit)) {
      // For a Suit row mSubType is the set size. A size of 4 passes with five mapped pieces and
      // fails with three, because the set could then never be completed.
      EXPECT_GE(suit->mSubType, 2) << "suit " << suitKind;
      EXPECT_GE(pieces, suit->mSubType) << "suit " << suitKind;
    }
  }
  for (const auto& [gearKind, faction] : GearFactionMappingTable::GetAll()) {
    EXPECT_NE(GearTable::Get(gearKind), nullptr) << "mapped gear " << gearKind;
    EXPECT_NE(FactionTable::Get(faction), nullptr) << "mapped gear " << gearKind;
  }
  // Star stones: one row per quality, each written for its own quality.
  ASSERT_EQ(StarStoneReinforceTable::GetAll().size(), static_cast<size_t>(kStarStoneQualities));
  for (int32_t quality = 0; quality < kStarStoneQualities; ++quality) {
    // Guards against shifted or swapped rows: the row found under 3 must itself say 3.
    EXPECT_EQ(StarStoneReinforceTable::Get(quality)->mLevel, quality);
  }
}

TEST_F(SampleBundleTest, TalentsBondsAndHandbookReferToExistingRows) {
  ASSERT_FALSE(TalentTable::GetAll().empty());
  for (const auto& [kind, talent] : TalentTable::GetAll()) {
    SCOPED_TRACE("talent " + std::to_string(kind));
    GearOf(talent->mGearKind, GearType::Talent);
    // Zero means the talent has no prerequisite, so there is nothing to look up.
    if (talent->mPrerequisite != 0) {
      const auto prerequisite = TalentTable::Get(talent->mPrerequisite);
      ASSERT_NE(prerequisite, nullptr);
      EXPECT_EQ(prerequisite->mTalentBookType, talent->mTalentBookType);
      // The demanded level has to be attainable. If the prerequisite stops at level 5, a demand
      // for 6 would lock this talent for good.
      EXPECT_LE(talent->mPrerequisiteLevel, prerequisite->mLevelCap);
    }
    // A cost factor for every level the talent can be raised from.
    for (int32_t level = 0; level < talent->mLevelCap; ++level) {
      // Keyed by the level being left, counting from 0: a cap of 3 needs rows 0, 1 and 2. Asking
      // for the key itself tests that the row exists, whatever factor it holds.
      EXPECT_TRUE(TalentUpgradeTable::GetAll().count(level) == 1) << "level " << level;
    }
  }
  EXPECT_NE(TalentResetTable::Get(0), nullptr);

  for (const auto& bond : PawnFetterTable::GetAll()) {
    SCOPED_TRACE("bond " + std::to_string(bond->mKind));
    for (const int32_t member : bond->mPawnKind) EXPECT_NE(PawnTable::Get(member), nullptr) << "member " << member;
    // Reset for each bond. Starting from 0 means the first step must ask for a rarity of at least
    // 1.
    int16_t previousRarity = 0;
    for (const auto& step : bond->mCondData) {
      GearOf(step.mGearIndex, GearType::Bond);
      // Strictly rising, so 3, 5, 7 passes and 3, 3 fails; two steps of a bond never share a
      // rarity threshold.
      EXPECT_GT(step.mNeedRarity, previousRarity);
      EXPECT_LE(step.mNeedRarity, kMaxRarity);
      EXPECT_TRUE(1 <= step.mNeedPawnCount && step.mNeedPawnCount <= 3);
      previousRarity = step.mNeedRarity;
    }
  }

  // The handbook lists every hero once, with the hero's own faction and first rarity.
  EXPECT_EQ(PawnHandbookTable::GetOrder().size(), PawnTable::GetAll().size());
  for (const auto& entry : PawnHandbookTable::GetOrder()) {
    SCOPED_TRACE("handbook hero " + std::to_string(entry->mPawnKind));
    const auto hero = PawnTable::Get(entry->mPawnKind);
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(entry->mFaction, hero->mFaction);
    EXPECT_EQ(entry->mOriginRarity, hero->mPullRarityMin);
    // Fatal because the next two lines read through this pointer.
    ASSERT_NE(entry->mMerchInfo, nullptr);
    EXPECT_NE(entry->mMerchInfo->mType, MerchType::Nothing);
    EXPECT_GT(entry->mMerchInfo->mData1, 0);
  }
}

}  // namespace
