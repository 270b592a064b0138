// The Xeno tables on small inline texts: event windows at their edges, goodies and
// buffs around the goody count (and the count that ends the table quietly), the money
// keys' default, catalog rewards under their composite key, and the chapters with
// their catalogs, requirements and descriptions from the bundle "chapterdesc".

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "core/ABM.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "support/PackedBundles.h"
#include "support/TableFixture.h"
#include "tables/ChapterDesc.h"
#include "tables/Table.h"
#include "tables/TableError.h"
#include "tables/TableRegistry.h"
#include "tables/XenoChapterRewardTable.h"
#include "tables/XenoChapterTable.h"
#include "tables/XenoTable.h"

namespace {

class XenoTablesTest : public TableFixture {
 protected:
  void ResetTables() override {
    XenoTable::Clear();
    XenoChapterTable::Clear();
    XenoChapterRewardTable::Clear();
  }

  static std::vector<std::string> Errors(const LogCapture& log) {
    std::vector<std::string> errors;
    for (const auto& entry : log.Entries()) {
      if (entry.level == LogLevel::Error) errors.push_back(entry.message);
    }
    return errors;
  }
};

// A xeno event: kind, window, three keys, then the rest as written.
std::string Event(int kind, long long begin, long long end, std::string rest = "0 0 0") {
  return std::to_string(kind) + " " + std::to_string(begin) + " " + std::to_string(end) + " xeno_" +
         std::to_string(kind) + " money_" + std::to_string(kind) + " money_desc_" + std::to_string(kind) + " " + rest;
}

TEST_F(XenoTablesTest, EventsReadTheirGoodiesThenTheDropPoolsAndBuffs) {
  // Two goodies (the second empty), common drop pools 4, two buffs.
  XenoTable().Load(Event(3, 1700000000000LL, 1700000999000LL, "2 50 5 2 1001 12 10 0 0 1 0 0 0 4 2 101 3 102 1"),
                   false);
  const auto event = XenoTable::Get(3);
  ASSERT_TRUE(event);
  EXPECT_EQ(event->mBeginTime, 1700000000000LL);  // beyond 32 bits
  EXPECT_EQ(event->mEndTime, 1700000999000LL);
  EXPECT_EQ(event->mXenoNameKey, "xeno_3");
  EXPECT_EQ(event->mMoneyNameKey, "money_3");
  EXPECT_EQ(event->mMoneyDescKey, "money_desc_3");
  ASSERT_EQ(event->mGoodies.size(), 2u);
  EXPECT_EQ(event->mGoodies[0].mPrice, 50);
  EXPECT_EQ(event->mGoodies[0].mStock, 5);
  EXPECT_EQ(event->mGoodies[0].mDisplayOrder, 2);
  EXPECT_EQ(event->mGoodies[0].mMerchandise->mType, MerchType::PawnShard);
  EXPECT_EQ(event->mGoodies[0].mMerchandise->mData1, 10);
  EXPECT_EQ(event->mGoodies[1].mDisplayOrder, 1);
  EXPECT_EQ(event->mGoodies[1].mMerchandise->mType, MerchType::Nothing);
  EXPECT_EQ(event->mCommanDropPoolNum, 4);
  ASSERT_EQ(event->mBuffs.size(), 2u);
  EXPECT_EQ(event->mBuffs[1].mPawnKind, 102);
  EXPECT_EQ(event->mBuffs[1].mDropPoolNum, 1);
  EXPECT_TRUE(event->mBuffs[1].mDropPoolID.empty());

  // Goody count 0: the drop pools come from column 7, the buff count from column 8.
  XenoTable().Load(Event(4, 0, 10, "0 6 1 105 2"), false);
  EXPECT_TRUE(XenoTable::Get(4)->mGoodies.empty());
  EXPECT_EQ(XenoTable::Get(4)->mCommanDropPoolNum, 6);
  ASSERT_EQ(XenoTable::Get(4)->mBuffs.size(), 1u);
  EXPECT_EQ(XenoTable::Get(4)->mBuffs[0].mPawnKind, 105);

  EXPECT_EQ(LoadError(XenoTable(), Event(1, 0, 1) + "\n" + Event(1, 2, 3)), "duplicate key 1");
  EXPECT_NE(LoadError(XenoTable(), Event(1, 0, 1, "1 50 5 2 1001 12")), "no error");  // a goody short
  EXPECT_NE(LoadError(XenoTable(), Event(1, 0, 1, "0 0 2 101 3")), "no error");       // a buff short
}

TEST_F(XenoTablesTest, AnIllegalGoodyCountEndsTheTableQuietlyAfterTheRowsAbove) {
  for (const char* count : {"10", "-1"}) {
    SCOPED_TRACE(count);
    LogCapture log;
    EXPECT_EQ(LoadError(XenoTable(),
                        Event(1, 0, 1) + "\n" + Event(2, 0, 1, std::string(count) + " 0 0") + "\n" + Event(5, 0, 1)),
              "no error");
    EXPECT_NE(XenoTable::Get(1), nullptr);
    EXPECT_EQ(XenoTable::Get(2), nullptr);
    EXPECT_EQ(XenoTable::Get(5), nullptr);  // below the bad row: dropped too
    EXPECT_EQ(Errors(log), (std::vector<std::string>{"the xeno with kind 2 has an illegal goody count"}));
  }
  // Nine is the most a row may hold.
  std::string nine = "9";
  for (int i = 0; i < 9; ++i) nine += " 1 1 " + std::to_string(i) + " 2 0 1";
  XenoTable().Load(Event(6, 0, 1, nine + " 0 0"), false);
  EXPECT_EQ(XenoTable::Get(6)->mGoodies.size(), 9u);
}

TEST_F(XenoTablesTest, EventsRunFromTheirFirstToTheirLastSecondAndTheEarlierRowWins) {
  XenoTable().Load(Event(1, 1000, 2000) + "\n" + Event(2, 1500, 3000) + "\n" + Event(3, 5000, 6000), false);
  struct Case {
    int64_t now;
    int active;  // 0: none
  };
  for (const Case c : {Case{999, 0}, Case{1000, 1}, Case{1500, 1}, Case{2000, 1}, Case{2001, 2}, Case{3000, 2},
                       Case{3001, 0}, Case{6000, 3}, Case{6001, 0}}) {
    const auto active = XenoTable::GetActive(c.now);
    EXPECT_EQ(active ? active->mKind : 0, c.active) << c.now;
  }
  EXPECT_FALSE(XenoTable::IsActive(1, 999));
  EXPECT_TRUE(XenoTable::IsActive(1, 1000));
  EXPECT_TRUE(XenoTable::IsActive(1, 2000));
  EXPECT_FALSE(XenoTable::IsActive(1, 2001));
  EXPECT_TRUE(XenoTable::IsActive(2, 1700));  // overlapping: both run
  EXPECT_FALSE(XenoTable::IsActive(4, 1700));

  EXPECT_EQ(XenoTable::GetXenoMoneyNameKey(2), "money_2");
  EXPECT_EQ(XenoTable::GetXenoMoneyDescKey(2), "money_desc_2");
  // A missing event answers the default name key for both.
  EXPECT_EQ(XenoTable::GetXenoMoneyNameKey(4), "xeno_money_default_name");
  EXPECT_EQ(XenoTable::GetXenoMoneyDescKey(4), "xeno_money_default_name");
}

// A catalog reward row: xeno, catalog, difficulty, then 18 triples whose amounts
// count 1 to 18 (type 2, data0 0).
std::string RewardRow(int xeno, int catalog, int difficulty, size_t triples = 18) {
  std::string row = std::to_string(xeno) + " " + std::to_string(catalog) + " " + std::to_string(difficulty);
  for (size_t i = 0; i < triples; ++i) row += " 2 0 " + std::to_string(i + 1);
  return row;
}

TEST_F(XenoTablesTest, CatalogRewardsAreKeyedByTheCompositeKeyAndCheckedOnLookup) {
  XenoChapterRewardTable().Load(RewardRow(1, 2, 3) + "\n" + RewardRow(1, 2, 1) + "\n" + RewardRow(2, 0, 0), false);
  const auto row = XenoChapterRewardTable::Get(1, 2, 3);
  ASSERT_TRUE(row);
  EXPECT_EQ(XenoChapterRewardTable::GetAll().Get(XenoChapterRewardTable::Hash(1, 2, 3)), row);
  EXPECT_EQ(row->mDifficulty, 3);
  EXPECT_EQ(row->mRewards[0][0]->mData1, 1);
  EXPECT_EQ(row->mRewards[0][5]->mData1, 6);
  EXPECT_EQ(row->mRewards[1][0]->mData1, 7);  // the second step starts at the seventh triple
  EXPECT_EQ(row->mRewards[2][5]->mData1, 18);
  EXPECT_EQ(XenoChapterRewardTable::Get(1, 2, 2), nullptr);
  EXPECT_NE(XenoChapterRewardTable::Get(1, 2, 1), nullptr);

  // Triples that a small composite number would merge keep keys of their own, up to the
  // largest events and catalogs; a catalog the key cannot hold fails the load.
  XenoChapterRewardTable().Load(RewardRow(2, 0, 0) + "\n" + RewardRow(1, 11, 0) + "\n" +
                                    RewardRow(2147483647, 65535, 3) + "\n" + RewardRow(-1, 0, 1),
                                false);
  for (const auto& [xeno, catalog, difficulty] :
       {std::tuple{2, 0, 0}, std::tuple{1, 11, 0}, std::tuple{2147483647, 65535, 3}, std::tuple{-1, 0, 1}}) {
    const auto found = XenoChapterRewardTable::Get(xeno, catalog, static_cast<int16_t>(difficulty));
    ASSERT_TRUE(found) << xeno << " " << catalog << " " << difficulty;
    EXPECT_EQ(found->mXeno, xeno);
    EXPECT_EQ(found->mCatalog, catalog);
  }
  EXPECT_EQ(XenoChapterRewardTable::Get(1, 65536 + 11, 0), nullptr);
  EXPECT_EQ(LoadError(XenoChapterRewardTable(), RewardRow(1, 65536, 0)),
            "line 1: xeno 1 catalog 65536 is outside 0 to 65535");
  EXPECT_NE(LoadError(XenoChapterRewardTable(), RewardRow(1, 2, 3) + "\n" + RewardRow(1, 2, 3)), "no error");
  EXPECT_NE(LoadError(XenoChapterRewardTable(), RewardRow(1, 2, 3, 17) + " 2 0"), "no error");  // 56 fields
}

// A chapter row: kind, xeno, prerequisite, catalog, difficulty, stamina 6, experience
// 120, the order and name keys, the five stage names, the description asset, rarity
// sum 12, team power 3000, then the class requirements as written.
std::string XenoTablesChapterRow(int kind, int xeno, int catalog, int difficulty, std::string desc = "no_desc",
                                 std::string requirements = "0") {
  const std::string k = std::to_string(kind);
  return k + " " + std::to_string(xeno) + " " + std::to_string(kind - 1) + " " + std::to_string(catalog) + " " +
         std::to_string(difficulty) + " 6 120 order_" + k + " name_" + k + " bundle_" + k + " stage_" + k + " layout_" +
         k + " progression_" + k + " camera_" + k + " " + desc + " 12 3000 " + requirements;
}

std::vector<int32_t> XenoTablesKinds(const XenoChapterTable::List& chapters) {
  std::vector<int32_t> kinds;
  for (const auto& chapter : chapters) kinds.push_back(chapter->mKind);
  return kinds;
}

TEST_F(XenoTablesTest, ChaptersListTheirEventsCatalogsInTheOrderFirstMet) {
  XenoChapterTable().Load(XenoTablesChapterRow(11, 1, 2, 1, "no_desc", "2 3 2 5 1") + "\n" +
                              XenoTablesChapterRow(12, 1, 1, 1) + "\n" + XenoTablesChapterRow(21, 2, 7, 2) + "\n" +
                              XenoTablesChapterRow(13, 1, 2, 2) + "\n" + XenoTablesChapterRow(14, 1, 3, 1) + "\n" +
                              XenoTablesChapterRow(15, 1, 2, 1),
                          false);
  const auto chapter = XenoChapterTable::Get(11);
  ASSERT_TRUE(chapter);
  EXPECT_EQ(chapter->mXeno, 1);
  EXPECT_EQ(chapter->mPrerequisite, 10);
  EXPECT_EQ(chapter->mDifficulty, 1);
  EXPECT_EQ(chapter->mStaminaCost, 6);
  EXPECT_EQ(chapter->mAccountExperience, 120);
  EXPECT_EQ(chapter->mOrderKey, "order_11");
  EXPECT_EQ(chapter->mNameKey, "name_11");
  EXPECT_EQ(chapter->mStageDesc.mStageBundleName, "bundle_11");
  EXPECT_EQ(chapter->mStageDesc.mStageAssetName, "stage_11");
  EXPECT_EQ(chapter->mStageDesc.mStageLayoutAssetName, "layout_11");
  EXPECT_EQ(chapter->mStageDesc.mStageProgressionAssetName, "progression_11");
  EXPECT_EQ(chapter->mStageDesc.mStageCameraTrackAssetName, "camera_11");
  EXPECT_EQ(chapter->mDescAssetName, "no_desc");
  EXPECT_EQ(chapter->mDesc, nullptr);  // no bundle at all
  EXPECT_EQ(chapter->mRaritySumRequirement, 12);
  EXPECT_EQ(chapter->mTeamPowerRequirement, 3000);
  ASSERT_EQ(chapter->mTeamClassRequirement.size(), 2u);
  EXPECT_EQ(chapter->mTeamClassRequirement[1].mBaseClass, 5);
  EXPECT_EQ(chapter->mTeamClassRequirement[1].mRequirement, 1);
  EXPECT_TRUE(XenoChapterTable::Get(12)->mTeamClassRequirement.empty());

  // Catalogs 2, 1, 2, 3, 2 of event 1 give 2, 1, 3; the copy is the caller's.
  std::vector<int32_t> catalogs = XenoChapterTable::GetCatalogs(1);
  EXPECT_EQ(catalogs, (std::vector<int32_t>{2, 1, 3}));
  catalogs.clear();
  EXPECT_EQ(XenoChapterTable::GetCatalogs(1).size(), 3u);
  EXPECT_EQ(XenoChapterTable::GetCatalogs(2), (std::vector<int32_t>{7}));
  EXPECT_TRUE(XenoChapterTable::GetCatalogs(3).empty());

  EXPECT_EQ(XenoTablesKinds(XenoChapterTable::GetChapterOfCatalog(1, 2)), (std::vector<int32_t>{11, 13, 15}));
  EXPECT_EQ(XenoTablesKinds(XenoChapterTable::GetChapterByCatalogAndDifficulty(1, 2, 1)),
            (std::vector<int32_t>{11, 15}));
  EXPECT_TRUE(XenoChapterTable::GetChapterByCatalogAndDifficulty(1, 3, 2).empty());
  EXPECT_TRUE(XenoChapterTable::GetChapterOfCatalog(2, 2).empty());
  EXPECT_TRUE(XenoChapterTable::HasDifficulty(1, 2));
  EXPECT_FALSE(XenoChapterTable::HasDifficulty(1, 3));
  EXPECT_FALSE(XenoChapterTable::HasDifficulty(2, 1));
  EXPECT_EQ(XenoChapterTable::GetFirstChapter(1)->mKind, 11);
  EXPECT_EQ(XenoChapterTable::GetFirstChapter(2)->mKind, 21);
  EXPECT_EQ(XenoChapterTable::GetFirstChapter(3), nullptr);
}

TEST_F(XenoTablesTest, AChapterRowFailsOnAShortRowOrARepeatedKindAfterNotingItsCatalog) {
  EXPECT_EQ(LoadError(XenoChapterTable(), XenoTablesChapterRow(11, 1, 2, 1) + "\n" + XenoTablesChapterRow(11, 1, 4, 1)),
            "duplicate key 11");
  EXPECT_EQ(XenoChapterTable::Get(11)->mCatalog, 2);
  // The failing row's catalog is already listed.
  EXPECT_EQ(XenoChapterTable::GetCatalogs(1), (std::vector<int32_t>{2, 4}));

  EXPECT_NE(LoadError(XenoChapterTable(), XenoTablesChapterRow(11, 1, 2, 1, "no_desc", "1 3")), "no error");
  EXPECT_NE(LoadError(XenoChapterTable(), XenoTablesChapterRow(11, 1, 2, 40000)), "no error");  // difficulty beyond i16
  EXPECT_TRUE(XenoChapterTable::GetAll().empty());
}

TEST_F(XenoTablesTest, TheChapterTableIsRegisteredBehindTheFixedOrder) {
  // The screens, the cache and the battle set-up look chapters up, so the loader
  // must fill the table: it joins the order behind its 165 fixed positions.
  const auto order = TableRegistry::order();
  const auto position =
      std::find_if(order.begin(), order.end(), [](const auto& p) { return p.mClassName == "XenoChapterTable"; });
  ASSERT_NE(position, order.end());
  EXPECT_GT(position->mPosition, 165);
  EXPECT_EQ(position->mAssetName, "XenoChapterData");
  Table::AddAll();
  const auto table = Table::Find("XenoChapterData");
  ASSERT_NE(dynamic_cast<XenoChapterTable*>(table.get()), nullptr);
  EXPECT_NE(dynamic_cast<XenoTable*>(Table::Find("XenoData").get()), nullptr);
  EXPECT_NE(dynamic_cast<XenoChapterRewardTable*>(Table::Find("XenoChapterRewardData").get()), nullptr);
}

// The chapter tables with a bundle "chapterdesc" served by the bundle manager.
class XenoChapterDescTest : public XenoTablesTest {
 protected:
  void StartBundle(const PackedBundles::Texts& texts) { ASSERT_TRUE(mBundles.Start({{"chapterdesc", texts}})); }

  Engine mEngine;
  PackedBundles mBundles{"xeno-chapterdesc"};
};

TEST_F(XenoChapterDescTest, DescriptionsComeFromTheBundleAndABadOneStillLoadsItsRow) {
  // Side, objective, level 7, base experience 100, and no rewards, pools, expedition,
  // enemies, opening or ending.
  StartBundle({{"desc_good", "0\n0\n7\n100\n0\n0\n0\n0\n0\n0\n"}, {"desc_bad", "0\n0\n9\nnot a number\n"}});
  LogCapture log;
  XenoChapterTable().Load(XenoTablesChapterRow(11, 1, 1, 1, "desc_good") + "\n" +
                              XenoTablesChapterRow(12, 1, 1, 1, "desc_missing") + "\n" +
                              XenoTablesChapterRow(13, 1, 1, 1, "desc_bad"),
                          false);
  const auto good = XenoChapterTable::Get(11);
  ASSERT_TRUE(good);
  ASSERT_TRUE(good->mDesc);
  EXPECT_EQ(good->mDesc->mChapterLevel, 7);
  EXPECT_EQ(good->mDesc->mFixedRewards.mBaseExp, 100);
  EXPECT_EQ(XenoChapterTable::Get(12)->mDesc, nullptr);  // missing: no description, no message

  // A description that fails to parse is logged and kept as far as it was read; the
  // row and the rows below it load.
  const auto bad = XenoChapterTable::Get(13);
  ASSERT_TRUE(bad);
  ASSERT_TRUE(bad->mDesc);
  EXPECT_EQ(bad->mDesc->mChapterLevel, 9);
  EXPECT_EQ(bad->mRaritySumRequirement, 12);
  const auto errors = Errors(log);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_TRUE(errors[0].starts_with("load chapter desc error, ")) << errors[0];
  EXPECT_TRUE(errors[0].ends_with(", desc_bad")) << errors[0];
}

}  // namespace
