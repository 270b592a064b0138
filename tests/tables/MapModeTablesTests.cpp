// The Maze and Explore tables on small inline texts: zone order and portals, enemy
// parties with their leader (written from 1 in the Maze, from 0 in Explore), combat
// values and quality weights, event groups, reward pools, shop goods and skill
// offers, each table's shortest failing row.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "support/TableFixture.h"
#include "tables/ExploreEnemyTable.h"
#include "tables/ExploreSkillTable.h"
#include "tables/MazeChapterTable.h"
#include "tables/MazeEnemyTable.h"
#include "tables/MazeGroupTable.h"
#include "tables/MazeRewardTable.h"
#include "tables/MazeShopTable.h"
#include "tables/MazeSkillTable.h"
#include "tables/Table.h"
#include "tables/TableError.h"

namespace {

class MapModeTablesTest : public TableFixture {
 protected:
  void ResetTables() override {
    MazeChapterTable::Clear();
    MazeEnemyTable::Clear();
    MazeGroupTable::Clear();
    MazeRewardTable::Clear();
    MazeShopTable::Clear();
    MazeSkillTable::Clear();
    ExploreEnemyTable::Clear();
    ExploreSkillTable::Clear();
  }
};

template <class Rows>
std::vector<int32_t> Keys(const Rows& rows) {
  std::vector<int32_t> keys;
  for (const auto& row : rows) keys.push_back(row->mKeyId);
  return keys;
}

// A Maze party: id 7, type Boss, name key 9001, group 3, weight 40, the leader column
// as given, four enemies (kind, level 20 + k, the combat value, rarity 5, scale 1.25),
// reward pool 600, then the quality weights.
std::string MazeParty(int leader, std::vector<int> kinds, std::vector<int> combat,
                      std::string weights = "1 70 2 25 3 5") {
  std::string line = "7 1001 9001 3 40 " + std::to_string(leader);
  for (size_t k = 0; k < 4; ++k) {
    line += " " + std::to_string(kinds[k]) + " " + std::to_string(20 + k) + " " + std::to_string(combat[k]) + " 5 1.25";
  }
  return line + " 600 " + weights;
}

// An Explore encounter: kind 31, scales 1.5 and 0.5, type FinalBoss, level bounds -2
// and 3, group 4, weight 60, the leader column as given, enemies 501 to 504 with
// extra levels 1 to 4 and scales 1, 1.1, 1.2, 1.3 (the third extra level as given),
// treasure 77, the quality weights.
std::string ExploreEncounter(int leader, std::string thirdExtra = "3", std::string weights = "1 60 2 30 3 10") {
  return "31 1.5 0.5 2001 -2 3 4 60 " + std::to_string(leader) + " 501 1 1 502 2 1.1 503 " + thirdExtra +
         " 1.2 504 4 1.3 77 " + weights;
}

TEST_F(MapModeTablesTest, ZonesLeadToTheFirstLaterZoneOfTheirChapterInTextOrder) {
  // Chapter 2 sits between chapter 1's zones; chapter 3 is written out of order.
  MazeChapterTable().Load(
      "101 1 11 10 500 3\n102 1 12 12 501 3\n201 2 11 30 502 4\n103 1 13 14 503 4\n"
      "303 3 3 50 0 5\n301 3 1 40 0 5\n302 3 2 45 0 5",
      false);
  const auto zone = MazeChapterTable::Get(103);
  ASSERT_TRUE(zone);
  EXPECT_EQ(zone->mChapterId, 1);
  EXPECT_EQ(zone->mZoneId, 13);
  EXPECT_EQ(zone->mLevel, 14);
  EXPECT_EQ(zone->mRewardId, 503);
  EXPECT_EQ(zone->mStarLevel, 4);

  EXPECT_EQ(MazeChapterTable::GetNextIndex(101), 102);
  EXPECT_EQ(MazeChapterTable::GetNextIndex(102), 103);  // past the other chapter's zone
  EXPECT_EQ(MazeChapterTable::GetNextIndex(103), 0);    // the chapter's last zone
  EXPECT_EQ(MazeChapterTable::GetNextIndex(150), 0);    // not a key
  EXPECT_EQ(MazeChapterTable::GetNextIndex(201), 0);
  // The first greater index in text order, not the smallest greater one.
  EXPECT_EQ(MazeChapterTable::GetNextIndex(301), 303);

  EXPECT_EQ(Keys(MazeChapterTable::GetChapterZones(102)), (std::vector<int32_t>{101, 102, 103}));
  EXPECT_EQ(Keys(MazeChapterTable::GetChapterZones(201)), (std::vector<int32_t>{201}));
  EXPECT_TRUE(MazeChapterTable::GetChapterZones(150).empty());

  EXPECT_EQ(MazeChapterTable::GetZoneIndex(1, 12), 102);
  EXPECT_EQ(MazeChapterTable::GetZoneIndex(2, 11), 201);
  EXPECT_EQ(MazeChapterTable::GetZoneIndex(9, 5), 5);    // no row: the zone id itself
  EXPECT_EQ(MazeChapterTable::GetZoneIndex(2, 12), 12);  // zone 12 belongs to chapter 1 only

  EXPECT_NE(LoadError(MazeChapterTable(), "104 1 14 16 504"), "no error");
}

TEST_F(MapModeTablesTest, MazePartiesStoreTheLeaderFromZeroAndSumTheFilledPlaces) {
  MazeEnemyTable().Load(MazeParty(1, {10, 0, 12, 0}, {100, 999, 50, 999}), false);
  const auto party = MazeEnemyTable::Get(7);
  ASSERT_TRUE(party);
  EXPECT_EQ(party->mType, RealmEncounterType::Boss);
  EXPECT_EQ(party->mNameKey, 9001);
  EXPECT_EQ(party->mGroupId, 3);
  EXPECT_EQ(party->mWeight, 40);
  EXPECT_EQ(party->mLeaderIndex, 0);  // written 1
  ASSERT_NE(party->leader(), nullptr);
  EXPECT_EQ(party->leader()->mPawnId, 10);
  EXPECT_EQ(party->mEnemys[2].mPawnId, 12);
  EXPECT_EQ(party->mEnemys[2].mLevel, 22);
  EXPECT_EQ(party->mEnemys[2].mRarity, 5);
  EXPECT_FLOAT_EQ(party->mEnemys[3].mModelScale, 1.25f);
  EXPECT_EQ(party->mRewardId, 600);
  ASSERT_EQ(party->mQualityWeights.size(), 3u);
  EXPECT_EQ(party->mQualityWeights.begin()->first, 1);
  EXPECT_EQ(party->mQualityWeights.at(2), 25);
  // Empty places (kind below 1) count nothing, whatever their combat value.
  EXPECT_EQ(MazeEnemyTable::GetCombatVal(7), 150);
  EXPECT_EQ(MazeEnemyTable::GetCombatVal(8), 0);

  // A leader written 0 (or past the fourth enemy) names no enemy.
  for (const int written : {0, 5, -3}) {
    MazeEnemyTable().Load(MazeParty(written, {10, 11, 12, 13}, {1, 1, 1, 1}), false);
    EXPECT_EQ(MazeEnemyTable::Get(7)->mLeaderIndex, written - 1);
    EXPECT_EQ(MazeEnemyTable::Get(7)->leader(), nullptr) << written;
  }
  MazeEnemyTable().Load(MazeParty(4, {10, 11, 12, 13}, {2000000000, 2000000000, 0, 0}), false);
  EXPECT_EQ(MazeEnemyTable::Get(7)->leader()->mPawnId, 13);
  EXPECT_EQ(MazeEnemyTable::GetCombatVal(7), INT32_MAX);  // stops at the end of the range
}

TEST_F(MapModeTablesTest, MazePartiesNeedAll33FieldsAndDistinctQualities) {
  const std::string full = MazeParty(1, {10, 0, 12, 0}, {1, 2, 3, 4});
  EXPECT_EQ(LoadError(MazeEnemyTable(), full), "no error");
  EXPECT_NE(LoadError(MazeEnemyTable(), full.substr(0, full.rfind(' '))), "no error");  // 32 fields
  EXPECT_EQ(LoadError(MazeEnemyTable(), MazeParty(1, {10, 0, 12, 0}, {1, 2, 3, 4}, "1 70 2 25 1 5")),
            "line 1: quality 1 is given twice");
  // A repeated party id stays in the list; lookups find the first.
  MazeEnemyTable().Load(MazeParty(1, {10, 0, 0, 0}, {5, 0, 0, 0}) + "\n" + MazeParty(1, {10, 0, 0, 0}, {9, 0, 0, 0}),
                        false);
  EXPECT_EQ(MazeEnemyTable::AllData().size(), 2u);
  EXPECT_EQ(MazeEnemyTable::GetCombatVal(7), 5);
}

TEST_F(MapModeTablesTest, EventGroupsAreListedByTheZoneOfTheGroupAsked) {
  MazeGroupTable().Load("1 101 0 1 7 2 3 0 0\n2 102 1 3 0 4 0 1 8\n3 101 1 0 0 0 0 0 0", false);
  const auto group = MazeGroupTable::Get(2);
  ASSERT_TRUE(group);
  EXPECT_EQ(group->mZoneIndex, 102);
  EXPECT_EQ(group->mIsBoss, 1);
  EXPECT_EQ(group->mSelections[0].mType, MazeSelectionType::Recover);
  EXPECT_EQ(group->mSelections[1].mType, MazeSelectionType::Revive);
  EXPECT_EQ(group->mSelections[2].mType, MazeSelectionType::Enemy);
  EXPECT_EQ(group->mSelections[2].mData, 8);
  // A Null choice keeps its place.
  const auto first = MazeGroupTable::Get(1);
  EXPECT_EQ(first->mSelections[1].mType, MazeSelectionType::Shop);
  EXPECT_EQ(first->mSelections[1].mData, 3);
  EXPECT_EQ(first->mSelections[2].mType, MazeSelectionType::Null);

  EXPECT_EQ(Keys(MazeGroupTable::GetGroupList(3)), (std::vector<int32_t>{1, 3}));
  EXPECT_EQ(Keys(MazeGroupTable::GetGroupList(2)), (std::vector<int32_t>{2}));
  EXPECT_TRUE(MazeGroupTable::GetGroupList(4).empty());
  EXPECT_NE(LoadError(MazeGroupTable(), "1 101 0 1 7 2 3 0"), "no error");
}

TEST_F(MapModeTablesTest, RewardsShopGoodsAndSkillOffersAreFoundByTheirFirstRow) {
  MazeRewardTable().Load("1 600 1 2 0 500 10\n2 601 1 100 12 1 5\n3 600 2 1001 12 20 5", false);
  const auto pool = MazeRewardTable::GetRewardList(600);
  ASSERT_EQ(Keys(pool), (std::vector<int32_t>{1, 3}));
  EXPECT_EQ(pool[1]->mGroupId, 2);
  EXPECT_EQ(pool[1]->mMerch->mType, MerchType::PawnShard);
  EXPECT_EQ(pool[1]->mMerch->mData0, 12);
  EXPECT_EQ(pool[1]->mMerch->mData1, 20);
  EXPECT_EQ(MazeRewardTable::Get(2)->mWeight, 5);
  EXPECT_TRUE(MazeRewardTable::GetRewardList(602).empty());

  MazeShopTable().Load("5 1 1 300 80 2 0 1000 10\n5 2 1 999 0 1 0 1 10\n6 1 2 50 0 24 0 300 20", false);
  const auto goods = MazeShopTable::Get(5);
  ASSERT_TRUE(goods);
  EXPECT_EQ(goods->mShopId, 1);  // the first of the two rows of id 5
  EXPECT_EQ(goods->mPrice, 300);
  EXPECT_EQ(goods->mDiscount, 80);
  EXPECT_EQ(goods->mMerch->mType, MerchType::Money1);
  EXPECT_EQ(goods->mMerch->mData1, 1000);
  EXPECT_EQ(MazeShopTable::AllData().size(), 3u);
  EXPECT_EQ(MazeShopTable::Get(7), nullptr);

  MazeSkillTable().Load("1 2 3001 10 1\n1 3 3002 10 0", false);
  EXPECT_EQ(MazeSkillTable::Get(1)->mSkillId, 3001);
  EXPECT_EQ(MazeSkillTable::Get(1)->mUnique, 1);

  ExploreSkillTable().Load("4 1 4001 10 0\n4 3 4002 5 1\n5 3 4003 5 1", false);
  EXPECT_EQ(ExploreSkillTable::Get(4)->mSkillId, 4001);
  EXPECT_EQ(ExploreSkillTable::Get(5)->mQuality, 3);
  EXPECT_EQ(ExploreSkillTable::AllData().size(), 3u);
  EXPECT_EQ(ExploreSkillTable::Get(6), nullptr);
}

TEST_F(MapModeTablesTest, ARowOneFieldShortFailsEachListTable) {
  EXPECT_NE(LoadError(MazeRewardTable(), "1 600 1 2 0 500"), "no error");
  EXPECT_NE(LoadError(MazeShopTable(), "5 1 1 300 80 2 0 1000"), "no error");
  EXPECT_NE(LoadError(MazeSkillTable(), "1 2 3001 10"), "no error");
  EXPECT_NE(LoadError(ExploreSkillTable(), "4 1 4001 10"), "no error");
  EXPECT_NE(LoadError(MazeShopTable(), "5 1 1 3.5 80 2 0 1000 10"), "no error");  // a real for an integer
  // The rows above a failing row stay.
  EXPECT_NE(LoadError(MazeSkillTable(), "1 2 3001 10 1\n2 2 3002 x 1"), "no error");
  EXPECT_EQ(Keys(MazeSkillTable::AllData()), (std::vector<int32_t>{1}));
}

TEST_F(MapModeTablesTest, ExploreEncountersKeepTheLeaderAsWrittenAndNeed28Fields) {
  ExploreEnemyTable().Load(ExploreEncounter(2), false);
  const auto encounter = ExploreEnemyTable::Get(31);
  ASSERT_TRUE(encounter);
  EXPECT_FLOAT_EQ(encounter->mCurrencyDropScale, 1.5f);
  EXPECT_FLOAT_EQ(encounter->mCreditDropRateScale, 0.5f);
  EXPECT_EQ(encounter->mType, RealmEncounterType::FinalBoss);
  EXPECT_EQ(encounter->mLevelDiffMin, -2);
  EXPECT_EQ(encounter->mLevelDiffMax, 3);
  EXPECT_EQ(encounter->mGroup, 4);
  EXPECT_EQ(encounter->mWeight, 60);
  EXPECT_EQ(encounter->mLeaderIndex, 2);
  // Written 2: the third enemy stands for the encounter on the map.
  ASSERT_NE(encounter->leader(), nullptr);
  EXPECT_EQ(encounter->leader()->mPawnKind, 503);
  EXPECT_FLOAT_EQ(encounter->leader()->mModelScale, 1.2f);
  EXPECT_EQ(encounter->mEnemyDesc[3].mLevelExtra, 4);
  EXPECT_EQ(encounter->mTreasureId, 77);
  EXPECT_EQ(encounter->mQualityWeights.at(3), 10);
  EXPECT_EQ(ExploreEnemyTable::Get(32), nullptr);
  ExploreEnemyTable().Load(ExploreEncounter(4), false);
  EXPECT_EQ(ExploreEnemyTable::Get(31)->leader(), nullptr);

  const std::string full = ExploreEncounter(0);
  EXPECT_NE(LoadError(ExploreEnemyTable(), full.substr(0, full.rfind(' '))), "no error");  // 27 fields
  EXPECT_NE(LoadError(ExploreEnemyTable(), ExploreEncounter(0, "32768")), "no error");     // beyond i16
  EXPECT_EQ(LoadError(ExploreEnemyTable(), ExploreEncounter(0, "-32768")), "no error");
  EXPECT_EQ(LoadError(ExploreEnemyTable(), ExploreEncounter(0, "3", "2 60 2 30 3 10")),
            "line 1: quality 2 is given twice");
  EXPECT_EQ(LoadError(ExploreEnemyTable(), full + "\n" + full), "duplicate key 31");
  EXPECT_NE(ExploreEnemyTable::Get(31), nullptr);  // the first row stays
}

}  // namespace
