// The chapter tables and chapter ids on small inline texts: id arithmetic and the
// campaign walk over a chapter set, layout numbering and colour steps, catalogs,
// monsters with their rarity bands, loot and tower drops, the reward tables, dialogue,
// and the chapter table with its catalogs, its descriptions from a real bundle
// "chapterdesc" and its place in the registry.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/ABM.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "support/PackedBundles.h"
#include "support/TableFixture.h"
#include "tables/CampaignCatalogTable.h"
#include "tables/CampaignMapColorTable.h"
#include "tables/ChapterClearRewardTable.h"
#include "tables/ChapterDesc.h"
#include "tables/ChapterDialogueTable.h"
#include "tables/ChapterLayoutTable.h"
#include "tables/ChapterLevelTable.h"
#include "tables/ChapterLootTable.h"
#include "tables/ChapterMonsterTable.h"
#include "tables/ChapterRewardTable.h"
#include "tables/ChapterTable.h"
#include "tables/TableError.h"

namespace {

// The tables keep their rows in static storage: the tests load through temporaries such as L() and
// read back through static calls like L::Get, so rows outlive the object that loaded them and
// would leak into the next test unless cleared.
class ChapterTablesTest : public TableFixture {
 protected:
  // A further table used by these tests has to be cleared here as well, or its rows would depend
  // on which tests ran before.
  void ResetTables() override {
    ChapterTable::Clear();
    ChapterLevelTable::Clear();
    ChapterMonsterTable::Clear();
    ChapterLootTable::Clear();
    ChapterRewardTable::Clear();
    ChapterClearRewardTable::Clear();
    ChapterDialogueTable::Clear();
    ChapterLayoutTable::Clear();
    CampaignCatalogTable::Clear();
    CampaignMapColorTable::Clear();
  }

  // A layout row of a chapter id and category.
  static std::string Layout(int id, int category = 1) {
    // Eight columns, the last being the offensive or defensive side (1 loads as Offensive, 2 as
    // Defensive). The closing newline lets rows be joined with +.
    return std::to_string(id) + " " + std::to_string(category) + " bundle stage layout progression camera 1\n";
  }
};

using L = ChapterLayoutTable;

// A chapter id is catalog x 1000 + index, with 1000000 added for a paralogue and 3000000 for a
// legion chapter. Tower ids are 6000000 + kind x 10000 + floor, so floor 25 of kind 4 is 6040025.
TEST_F(ChapterTablesTest, ChapterIdsComposeAndDecompose) {
  EXPECT_EQ(L::GetCampaignChapter(3, 7), 3007);
  EXPECT_EQ(L::GetParalogueChapter(3, 7), 1003007);
  EXPECT_EQ(L::GetLegionChapter(3, 7), 3003007);
  const int32_t tower = L::GetChallengeTowerChapter(25, 4);
  EXPECT_EQ(tower, 6040025);
  EXPECT_EQ(L::GetChallengeTowerKind(tower), 4);
  EXPECT_EQ(L::GetChallengeTowerFloor(tower), 25);
  // Catalog and index come out the same whatever the category: without its millions 1003007 is
  // 3007, which splits into 3 and 7.
  for (const int32_t id : {3007, 1003007, 3003007}) {
    EXPECT_EQ(L::GetCatalog(id), 3) << id;
    EXPECT_EQ(L::GetIndex(id), 7) << id;
  }
}

TEST_F(ChapterTablesTest, NextCampaignChapterWalksFromZeroToTheEndOfTheSet) {
  std::string text;
  for (int index = 1; index <= 10; ++index) text += Layout(1000 + index);
  text += Layout(2001) + Layout(1000001, 2) + Layout(3002);  // a paralogue and a stray third catalog
  L().Load(text, false);

  std::vector<int32_t> walk;
  // Zero stands both for "before the first chapter" and for "no next chapter", so the loop starts
  // and ends on it.
  for (int32_t id = L::GetNextCampaignChapter(0); id != 0; id = L::GetNextCampaignChapter(id)) {
    walk.push_back(id);
    // The expected walk has 11 steps; the bound turns a walk that runs in a circle into a failure
    // instead of an endless loop.
    ASSERT_LT(walk.size(), 20u);
  }
  // After 1010 there is no 1011, so the walk moves on to the first chapter of catalog 2. The
  // paralogue 1000001 takes no part in it.
  EXPECT_EQ(walk, (std::vector<int32_t>{1001, 1002, 1003, 1004, 1005, 1006, 1007, 1008, 1009, 1010, 2001}));
  EXPECT_EQ(L::GetNextCampaignChapter(2001), 0);  // 2002 and 3001 are absent

  EXPECT_TRUE(L::IsCurChapterLastOfCatalog(1010));
  EXPECT_FALSE(L::IsCurChapterLastOfCatalog(1009));
  EXPECT_FALSE(L::IsCurChapterLastOfCatalog(0));
  EXPECT_TRUE(L::IsValidChapter(1000001, ChapterCategory::Paralogue));
  EXPECT_FALSE(L::IsValidChapter(1000001, ChapterCategory::Campaign));

  // Catalog 1 now holds 1001 to 1010 and 1012. The two rows of category 100 check that the arena
  // chapter is the first one listed, 7 and not 8.
  L().Load(text + Layout(1012) + Layout(7, 100) + Layout(8, 100), false);
  EXPECT_EQ(L::GetCampaignChapterCountByCatalog(1), 10);  // stops at the gap before 1012
  EXPECT_EQ(L::GetCampaignChapterCountByCatalog(4), 0);
  EXPECT_EQ(L::GetArenaChapter(), 7);
}

TEST_F(ChapterTablesTest, LayoutRowsAreNumberedAtLoadAndReplacedInPlace) {
  L table;
  LogCapture log;
  table.Load(Layout(1001) + Layout(1000001, 2) + Layout(1002), false);
  // Campaign rows are numbered from 1 in file order. The paralogue between them gets 0 and uses up
  // no number, so 1002 is 2 and not 3.
  EXPECT_EQ(L::Get(1001)->mPresetOrder, 1);
  EXPECT_EQ(L::Get(1000001)->mPresetOrder, 0);
  EXPECT_EQ(L::Get(1002)->mPresetOrder, 2);
  const auto row = L::Get(1002);
  EXPECT_EQ(row->mStageDesc.mStageAssetName, "stage");
  EXPECT_EQ(row->mStageDesc.mStageCameraTrackAssetName, "camera");
  EXPECT_EQ(row->mOffsensiveOrDefensive, OffensiveOrDefensive::Offensive);

  table.Hotfix("1001 1 b s l p c 2", false);
  EXPECT_TRUE(log.Contains("Hot-fixing data 1001 for ChapterLayoutData. "));
  EXPECT_EQ(L::GetAll().begin()->first, 1001);  // keeps its place
  EXPECT_EQ(L::Get(1001)->mOffsensiveOrDefensive, OffensiveOrDefensive::Defensive);
  EXPECT_EQ(L::Get(1001)->mPresetOrder, 0);  // numbered again only by the next load

  // The comparison with "no error" pins that the load is refused and leaves the wording of the
  // message open.
  EXPECT_NE(LoadError(L(), "1001 1 b s l p c"), "no error");  // seven fields of eight
}

TEST_F(ChapterTablesTest, ColourStepsAndMajorChapters) {
  L().Load(Layout(1004) + Layout(1005) + Layout(1009) + Layout(2001) + Layout(1000005, 2), false);
  // The row is catalog 1 followed by the chapter ids at which steps 0, 1 and 2 begin, -1 standing
  // for a step without a start.
  CampaignMapColorTable().Load("1 -1 1005 1008", false);
  const struct {
    int32_t id;
    int32_t step;
  } steps[] = {{1004, -1}, {1005, 1}, {1009, 2}, {2001, -1}, {1000005, -1}};
  // 1004 lies before 1005 and has no step; 1005 sits exactly on the start of step 1; 1009 is past
  // 1008 and so in step 2. 2001 has no row for its catalog, and 1000005 is a paralogue, so both
  // give -1.
  for (const auto& s : steps) EXPECT_EQ(CampaignMapColorTable::GetUseColorType(s.id), s.step) << s.id;
  EXPECT_NE(LoadError(CampaignMapColorTable(), "1 -1 1005"), "no error");

  LogCapture log;
  CampaignCatalogTable table;
  // The fourth column is the light effect and the numbers after it are the major chapters: catalog
  // 1 has effect 1 with chapters 5 and 9, catalog 2 has effect 0 and an empty list.
  table.Load("1 301 region_1 1 5 9\n2 302 region_2 0\n", false);
  EXPECT_EQ(CampaignCatalogTable::Get(1)->mLightEffect, CampaignCatalogTable::LightEffect::Sun);
  // The check takes either catalog and index or a whole id; 1009 below is split into catalog 1 and
  // index 9.
  EXPECT_TRUE(CampaignCatalogTable::IsMajorChapter(1, 5));
  EXPECT_TRUE(CampaignCatalogTable::IsMajorChapter(1009));
  EXPECT_FALSE(CampaignCatalogTable::IsMajorChapter(1004));
  EXPECT_FALSE(CampaignCatalogTable::IsMajorChapter(1000005));  // a paralogue id
  EXPECT_TRUE(CampaignCatalogTable::Get(2)->mMajorChapters.empty());
  EXPECT_FALSE(CampaignCatalogTable::IsMajorChapter(2001));
  // Here the 2 is the light effect and the 1 the major chapter, which makes 2001 major although it
  // was not before.
  table.Hotfix("2 303 region_2b 2 1", false);
  EXPECT_TRUE(log.Contains("Hot-fixing data 2 for CampaignCatalogData. "));
  EXPECT_TRUE(CampaignCatalogTable::IsMajorChapter(2001));
}

// Bands are 20 levels wide, (level - 1) / 20 + 1 for levels from 1, held within 1 to 10: level 100
// gives 99 / 20 + 1 = 5 and level 101 gives 6. The pairs sit on both sides of a boundary; -5 and
// 32767 check the two limits.
TEST_F(ChapterTablesTest, MonsterRarityBandsAtTheirEdges) {
  const struct {
    int16_t level;
    int16_t rarity;
  } bands[] = {{-5, 1},  {20, 1},  {21, 2},  {40, 2},  {41, 3},   {100, 5},
               {101, 6}, {160, 8}, {161, 9}, {180, 9}, {181, 10}, {32767, 10}};
  for (const auto& band : bands) {
    ChapterMonsterTable::Monster monster;
    monster.mLevel = band.level;
    EXPECT_EQ(monster.GetRarityForMonsterLv(), band.rarity) << band.level;
  }
}

TEST_F(ChapterTablesTest, MonstersKeepFileOrderAndAReusedIdReplacesInPlace) {
  // The eight attribute scales that end a monster row. The first and last differ from their
  // neighbours, so a column read one place off shows up in the checks below.
  const std::string scales = " 1.5 2 1 1 1 1 1 0.5";
  ChapterMonsterTable table;
  LogCapture log;
  // Rows start with chapter, monster id and pawn kind. The third row uses id 1 of chapter 1001
  // again, with pawn kind 2003 in place of 2001.
  table.Load("1001 1 2001 20 1 0 1.2 1 0.5 2 21 350.5" + scales + "\n1001 2 2002 25 0 1 1 3 0 1 25 400" + scales +
                 "\n1001 1 2003 30 0 0 1 1 0 1 30 500" + scales,
             false);
  EXPECT_TRUE(log.Contains("Hot fixing monster data for chapter 1001, id 1"));
  const auto monsters = ChapterMonsterTable::GetMonsters(1001);
  // Three rows leave two monsters: 2003 has taken the first slot and id 2 is still second.
  ASSERT_EQ(monsters->size(), 2u);
  EXPECT_EQ((*monsters)[0]->mPawnkind, 2003);
  EXPECT_EQ((*monsters)[1]->mIsBoss, true);
  EXPECT_FLOAT_EQ((*monsters)[1]->mUIDispPowerRating, 400.0f);
  EXPECT_FLOAT_EQ((*monsters)[1]->mAttributeScale.mMaxHitpoints, 1.5f);
  EXPECT_FLOAT_EQ((*monsters)[1]->mAttributeScale.mTargetBlockRateReduction, 0.5f);

  // A hot-fix row with an id the chapter does not have yet adds a monster. An unknown id and an
  // unknown chapter both give null.
  table.Hotfix("1001 3 2004 25 0 0 1 1 0 1 25 400" + scales, false);
  EXPECT_EQ(ChapterMonsterTable::GetMonster(1001, 3)->mPawnkind, 2004);
  EXPECT_EQ(ChapterMonsterTable::GetMonster(1001, 4), nullptr);
  EXPECT_EQ(ChapterMonsterTable::GetMonster(1002, 1), nullptr);
  EXPECT_EQ(ChapterMonsterTable::GetMonsters(1002), nullptr);
  // This row has seven scales where eight are required.
  EXPECT_NE(LoadError(ChapterMonsterTable(), "1001 1 2001 20 1 0 1.2 1 0.5 2 21 350.5 1 1 1 1 1 1 1"), "no error");
}

TEST_F(ChapterTablesTest, LootRowsAndChallengeTowerDrops) {
  ChapterLootTable table;
  LogCapture log;
  // After the id and loot kind come three permanent amounts, then three reward groups of three
  // numbers. Row 1001 has amounts 10, 20, 30 and groups (22 1 5), (0 0 0) and (200 7001 1); the
  // dropped middle group moves 7001 to position 1.
  table.Load(
      "1001 5 10 20 30 22 1 5 0 0 0 200 7001 1\n"
      "6020012 5 0 500 0 22 3 9 0 0 0 0 0 0\n"
      "6020013 5 0 0 0 0 0 0 0 0 0 0 0 0\n",
      false);
  const auto row = ChapterLootTable::Get(1001);
  EXPECT_EQ(row->mLootKind, 5);
  EXPECT_EQ(row->mPermanentReward.mPawnExp, 30);
  ASSERT_EQ(row->mClearRewards.size(), 2u);  // the type-0 group is left out
  EXPECT_EQ(row->mClearRewards[1]->mData0, 7001);

  // Floor 12 of tower kind 2: silver only among the permanent amounts, then the clear
  // rewards, which are the row's own.
  const auto drops = ChapterLootTable::GetChallengeTowerChapterDrops(12, 2);
  ASSERT_EQ(drops.size(), 2u);
  EXPECT_EQ(drops[0]->mType, MerchType::Money0);
  EXPECT_EQ(drops[0]->mData1, 500);
  EXPECT_EQ(drops[1], ChapterLootTable::Get(6020012)->mClearRewards[0]);
  // Floor 13 has a row holding nothing but zeros and floor 14 has no row at all; both come back as
  // an empty list.
  EXPECT_TRUE(ChapterLootTable::GetChallengeTowerChapterDrops(13, 2).empty());
  EXPECT_TRUE(ChapterLootTable::GetChallengeTowerChapterDrops(14, 2).empty());

  // The hot-fix replaces the whole row: the two clear rewards loaded before are gone and not
  // merged with the new, empty groups.
  table.Hotfix("1001 6 1 1 1 0 0 0 0 0 0 0 0 0", false);
  EXPECT_TRUE(log.Contains("Hot-fixing ChapterLootData. data kind 1001"));
  EXPECT_TRUE(ChapterLootTable::Get(1001)->mClearRewards.empty());
  EXPECT_NE(LoadError(ChapterLootTable(), "1001 5 10 20 30 22 1 5 0 0 0 200 7001"), "no error");
}

TEST_F(ChapterTablesTest, RewardTablesKeepEveryGroupAndRefuseRepeatedKeys) {
  // Six groups of three numbers, of which the second, fourth and fifth are empty.
  const std::string six = " 1 0 100 0 0 0 22 1 5 0 0 0 0 0 0 200 7001 1";
  ChapterRewardTable().Load("4" + six, false);
  ASSERT_NE(ChapterRewardTable::Get(4, 1), nullptr);
  EXPECT_EQ(ChapterRewardTable::Get(4, 2), nullptr);
  EXPECT_EQ(ChapterRewardTable::Get(4, 3), nullptr);
  EXPECT_EQ(ChapterRewardTable::GetAll().begin()->first, 13);  // 4 x 3 + 1; (4, 2) would be 14
  // Unlike the loot table, these tables keep empty groups as Nothing, so a reward's position in
  // the list equals its position in the row and 7001 stays at 5.
  const auto& rewards = ChapterRewardTable::Get(4, 1)->mRewards[0];
  EXPECT_EQ(rewards[1]->mType, MerchType::Nothing);
  EXPECT_EQ(rewards[5]->mData0, 7001);
  EXPECT_NE(LoadError(ChapterRewardTable(), "4" + six + "\n4" + six), "no error");

  ChapterClearRewardTable().Load("1001" + six, false);
  EXPECT_EQ(ChapterClearRewardTable::Get(1001)->mRewards[2]->mData1, 5);
  EXPECT_NE(LoadError(ChapterClearRewardTable(), "1001" + six + "\n1001" + six), "no error");
  EXPECT_NE(LoadError(ChapterClearRewardTable(), "1001 1 0 100"), "no error");
  EXPECT_EQ(ChapterLevelTable::Get(1001), nullptr);
  // The level table accepts a repeated id and the later row wins, where the two reward tables
  // above refuse the load.
  ChapterLevelTable().Load("1001 5\n1001 7", false);
  EXPECT_EQ(ChapterLevelTable::Get(1001)->mLevel, 7);
}

TEST_F(ChapterTablesTest, DialogueLinesFormTwoSequencesPerChapter) {
  // The second column picks the sequence, 1 for opening and 2 for ending. The ending line sits
  // between two opening lines to show that file order is kept within a sequence.
  ChapterDialogueTable().Load("1001 1 open_a\n1001 2 end_a\n1001 1 open_b\n1002 3 other", false);
  const auto chapter = ChapterDialogueTable::Get(1001);
  EXPECT_EQ(chapter->mOpeningSequence, (std::vector<std::string>{"open_a", "open_b"}));
  EXPECT_EQ(chapter->mEndingSequence, (std::vector<std::string>{"end_a"}));
  const auto other = ChapterDialogueTable::Get(1002);
  ASSERT_NE(other, nullptr);  // kind 3 creates the entry and adds nothing
  EXPECT_TRUE(other->mOpeningSequence.empty());
  EXPECT_TRUE(other->mEndingSequence.empty());
  EXPECT_NE(LoadError(ChapterDialogueTable(), "1001 1"), "no error");
}

// A chapter row of a kind, category, catalog and difficulty naming a description.
std::string ChapterRow(int kind, int category, int catalog, int difficulty = 1, const std::string& desc = "desc_none") {
  // Columns counted from 0: category is 3, catalog 4, difficulty 5, stamina cost 6, presenter 11,
  // the stage names 16 to 20, and the description 21.
  return std::to_string(kind) + " 3 0 " + std::to_string(category) + " " + std::to_string(catalog) + " " +
         std::to_string(difficulty) + " 6 1 40 order name 2005 idle desc icons icon b s l p c " + desc + "\n";
}

TEST_F(ChapterTablesTest, ChapterRowsListCatalogsOnceAndKeepTheirPlaceWhenReplaced) {
  ChapterTable table;
  LogCapture log;
  // Catalog 2 comes before catalog 1 so that the list shows order of appearance and not sorted
  // order. The rows of category 10 fill the challenge list and the row of category 20 the ranging
  // list.
  table.Load(ChapterRow(2001, 1, 2) + ChapterRow(2002, 1, 2, 2) + ChapterRow(1002001, 2, 2) + ChapterRow(1001, 1, 1) +
                 ChapterRow(9001, 10, 0) + ChapterRow(9002, 10, 0) + ChapterRow(8001, 20, 0),
             false);
  EXPECT_EQ(ChapterTable::GetCampaignCatalogs(), (std::vector<int32_t>{2, 1}));
  EXPECT_EQ(ChapterTable::GetParalogueCatalogs(), (std::vector<int32_t>{2}));
  EXPECT_EQ(ChapterTable::GetCampaignChapterOfCatalog(2).size(), 2u);
  EXPECT_EQ(ChapterTable::GetParalogueChapterOfCatalog(2).size(), 1u);
  EXPECT_EQ(ChapterTable::GetFirstCampaignChapter()->mKind, 2001);
  EXPECT_EQ(ChapterTable::GetFirstCampaignChapterOfDifficulty(2)->mKind, 2002);
  EXPECT_EQ(ChapterTable::GetFirstCampaignChapterOfDifficulty(3), nullptr);
  EXPECT_EQ(ChapterTable::GetFirstParalogueChapter()->mKind, 1002001);
  EXPECT_EQ(ChapterTable::GetFirstExpeditionChapter()->mKind, 9001);
  EXPECT_EQ(ChapterTable::GetListOfChallengeChapter().size(), 2u);
  EXPECT_EQ(ChapterTable::GetListOfRangingChapter().size(), 1u);
  const auto row = ChapterTable::Get(1001);
  EXPECT_EQ(row->mStaminaCost, 6);
  EXPECT_EQ(row->mPresenter, 2005);
  EXPECT_EQ(row->mStageDesc.mStageProgressionAssetName, "p");
  EXPECT_EQ(row->mDesc, nullptr);  // no bundle "chapterdesc"

  // A hot-fix row replaces 2001 in its place, now as a paralogue: its catalog stays listed.
  table.Hotfix(ChapterRow(2001, 2, 5), false);
  EXPECT_TRUE(log.Contains("Hot-fixing ChapterData 2001, if this is not intended"));
  EXPECT_EQ(ChapterTable::GetAll().begin()->first, 2001);
  // 2001 still comes first in the table but is no longer a campaign chapter, so the search passes
  // over it to 2002.
  EXPECT_EQ(ChapterTable::GetFirstCampaignChapter()->mKind, 2002);
  EXPECT_EQ(ChapterTable::GetCampaignCatalogs(), (std::vector<int32_t>{2, 1}));
  EXPECT_EQ(ChapterTable::GetParalogueCatalogs(), (std::vector<int32_t>{2, 5}));

  // Columns 0 to 20 are required; the description column is not.
  EXPECT_NE(LoadError(ChapterTable(), "1001 3 0 1 1 1 6 1 40 order name x idle desc icons icon b s l p c d"),
            "no error");
  // Earlier loads in this test also found no descriptions; clearing the log ties the message
  // checked below to the next load.
  log.Clear();
  ChapterTable().Load("1001 3 0 1 1 1 6 1 40 order name 2005 idle desc icons icon b s l p c", false);
  EXPECT_NE(ChapterTable::Get(1001), nullptr);
  EXPECT_TRUE(log.Contains("load chapter desc error, "));
}

// Tables and chapter descriptions served from real bundles.
class ChapterBundleTest : public ChapterTablesTest {
 protected:
  // ASSERT_TRUE returns from the function it stands in, so this helper has to return void.
  void StartBundles(const PackedBundles::Texts& tables, const PackedBundles::Texts& descs) {
    ASSERT_TRUE(mBundles.Start({{"tables", tables}, {"chapterdesc", descs}}));
  }

  // Declared before the bundles, so it is constructed before them and destroyed after them.
  Engine mEngine;
  PackedBundles mBundles{"chapter-bundle"};
};

TEST_F(ChapterBundleTest, TheRegistryLoadsChapterRowsWithTheirDescriptions) {
  // The three rows cover a complete description, one that stops after its third line, and one
  // whose asset is not in the bundle.
  StartBundles({{"ChapterData", ChapterRow(1001, 1, 1, 1, "desc_1001") + ChapterRow(1002, 1, 1, 1, "desc_broken") +
                                    ChapterRow(1003, 1, 1, 1, "desc_missing")},
                {"ChapterLayoutData", Layout(1001)}},
               {{"desc_1001", "3\n1\n12\n50\n1\n1 0 500\n0\n0\n0\n1\nhello\n0\n"}, {"desc_broken", "1\n1\n7\n"}});
  LogCapture log;
  // Loading goes through the registry here, by asset name, where the other tests hand a text
  // straight to one table.
  Table::LoadAll();
  ASSERT_NE(Table::Find("ChapterData"), nullptr);

  // Registered behind every table of the fixed order.
  std::vector<std::string_view> names;
  for (const auto& table : Table::all()) names.push_back(table->assetname());
  const auto chapter = std::find(names.begin(), names.end(), "ChapterData");
  EXPECT_GT(chapter - names.begin(), std::find(names.begin(), names.end(), "ChapterLayoutData") - names.begin());
  // The search starts at ChapterData, so reaching the end means that AccountLevelData is not
  // registered behind it.
  EXPECT_EQ(std::find(chapter, names.end(), "AccountLevelData"), names.end());
  ASSERT_NE(ChapterTable::Get(1001), nullptr);
  EXPECT_NE(ChapterLayoutTable::Get(1001), nullptr);
  const auto desc = ChapterTable::Get(1001)->mDesc;
  ASSERT_NE(desc, nullptr);
  EXPECT_EQ(desc->mOffensiveOrDefensive, OffensiveOrDefensive::Unbeaten);
  EXPECT_EQ(desc->mChapterLevel, 12);
  EXPECT_EQ(desc->mOpeningSequence, (std::vector<std::string>{"hello"}));

  // A broken description is logged and kept as far as it was read; the row loads.
  const auto broken = ChapterTable::Get(1002);
  ASSERT_NE(broken, nullptr);
  ASSERT_NE(broken->mDesc, nullptr);
  EXPECT_EQ(broken->mDesc->mChapterLevel, 7);
  EXPECT_TRUE(log.Contains("load chapter desc error, chapter description line 4: the text ends early, desc_broken"));
  EXPECT_EQ(ChapterTable::Get(1003)->mDesc, nullptr);
}

}  // namespace
