// The Realm tables on small inline texts: the level lookup by position (with a gap in
// the levels), the passport tracks with their dropped duplicate, the passport store
// entries in the product index, the leaderboard bands, the tutors, and the talent
// table that stays out of the registry; and where the registered five sit.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/Log.h"
#include "support/TableFixture.h"
#include "tables/RealmLeaderboardRewardTable.h"
#include "tables/RealmLevelTable.h"
#include "tables/RealmPassportBundleTable.h"
#include "tables/RealmPassportTable.h"
#include "tables/RealmTalentTable.h"
#include "tables/RealmTutorTable.h"
#include "tables/ShopBundlesTable.h"
#include "tables/Table.h"
#include "tables/TableRegistry.h"

namespace {

// Checks six tables on inline texts, then the registry positions of five of them. The tables share
// static storage and are emptied through ResetTables, together with ShopBundlesTable, whose
// product index also receives the passport store entries. They treat irregular input differently:
// a level gap or a repeated passport kind is logged and the load goes on, while a repeated
// passport type or tutor kind fails it. The registry tests call Table::AddAll before they look a
// table up by asset name.
class RealmTablesTest : public TableFixture {
 protected:
  void ResetTables() override {
    RealmLevelTable::Clear();
    RealmPassportTable::Clear();
    RealmPassportBundleTable::Clear();
    RealmLeaderboardRewardTable::Clear();
    RealmTutorTable::Clear();
    RealmTalentTable::Clear();
    // Loading passport store entries also adds to this table, so it has to be emptied with them.
    ShopBundlesTable::Clear();
  }
};

// Compares whole messages and counts them, so a test can require that something was logged exactly
// once.
size_t RealmTablesCountMessages(const LogCapture& log, const std::string& message) {
  size_t n = 0;
  for (const auto& entry : log.Entries()) n += entry.message == message ? 1 : 0;
  return n;
}

// A "RealmLevelData" line labelled `level` needing 100 x label currency; its enemy
// hit point multiplier is the label too.
std::string RealmTablesLevelLine(int level) {
  // Seventeen fields: the label, the required currency, the numbers 7 to 10, then eleven
  // multipliers from the label itself up to 2.
  return std::to_string(level) + " " + std::to_string(100 * level) + " 7 8 9 10 " + std::to_string(level) +
         " 1.1 1.2 1.3 1.4 1.5 1.6 1.7 1.8 1.9 2";
}

// Writes the rows in the order given. The lookups below go by that order and not by the label.
std::string Levels(std::initializer_list<int> labels) {
  std::string text;
  for (const int level : labels) text += RealmTablesLevelLine(level) + "\n";
  return text;
}

TEST_F(RealmTablesTest, LevelsAreLookedUpByPositionUpToTheHighest) {
  std::string text;
  for (int level = 1; level <= 30; ++level) text += RealmTablesLevelLine(level) + "\n";
  LogCapture log;
  RealmLevelTable().Load(text, false);
  // Labels that run from 1 without a gap log nothing.
  EXPECT_TRUE(log.Entries().empty());
  EXPECT_EQ(RealmLevelTable::maxLevel(), 30);

  const auto last = RealmLevelTable::Get(30);
  ASSERT_TRUE(last);
  EXPECT_EQ(last->mRequireExperience, 3000);
  EXPECT_EQ(last->mProvideExperience, 7);
  EXPECT_EQ(last->mCreditDropRate, 8);
  EXPECT_EQ(last->mMinLootValue, 9);
  EXPECT_EQ(last->mMaxLootValue, 10);
  const auto& scale = last->mEnemyScale;
  // The first multiplier fills mHitpoint and the last one mParryDamage.
  EXPECT_FLOAT_EQ(scale.mHitpoint, 30.0f);
  EXPECT_FLOAT_EQ(scale.mMinAttack, 1.1f);
  EXPECT_FLOAT_EQ(scale.mCriticalDamageRate, 1.8f);
  EXPECT_FLOAT_EQ(scale.mParryDamage, 2.0f);
  // The text has no field for this value, so it stays 0.
  EXPECT_FLOAT_EQ(scale.mHealReceiveDown, 0.0f);

  // One past the highest level, zero, a negative level and the largest int16_t all answer null.
  for (const int16_t level : {int16_t{31}, int16_t{0}, int16_t{-1}, int16_t{32767}}) {
    EXPECT_FALSE(RealmLevelTable::Get(level)) << level;
  }
  EXPECT_EQ(RealmLevelTable::Get(1)->mLevel, 1);
}

TEST_F(RealmTablesTest, ALevelTextWithAGapIsLoggedOnceAndStillReadByPosition) {
  LogCapture log;
  RealmLevelTable().Load(Levels({1, 2, 4}), false);
  EXPECT_EQ(RealmTablesCountMessages(log, "Realm Level Table Error."), 1u);
  // Position 3 holds the third row, the one labelled 4.
  ASSERT_TRUE(RealmLevelTable::Get(3));
  EXPECT_EQ(RealmLevelTable::Get(3)->mLevel, 4);
  // Level 4 is within the highest level seen but has no row at its position.
  EXPECT_EQ(RealmLevelTable::maxLevel(), 4);
  EXPECT_FALSE(RealmLevelTable::Get(4));

  // One row labelled 5: only position 1 exists.
  RealmLevelTable().Load(Levels({5}), false);
  // The label 5 does not move the row, so asking for level 5 finds nothing.
  EXPECT_EQ(RealmLevelTable::Get(1)->mLevel, 5);
  for (const int16_t level : {int16_t{2}, int16_t{5}}) EXPECT_FALSE(RealmLevelTable::Get(level)) << level;

  // A load starts from nothing: the highest level goes back down.
  RealmLevelTable().Load(Levels({1}), false);
  EXPECT_EQ(RealmLevelTable::maxLevel(), 1);
  EXPECT_FALSE(RealmLevelTable::Get(2));
}

TEST_F(RealmTablesTest, ALevelRowMustHoldAllElevenMultipliers) {
  // Sixteen fields: the eleventh multiplier is missing.
  EXPECT_NE(LoadError(RealmLevelTable(), "1 100 7 8 9 10 1 1.1 1.2 1.3 1.4 1.5 1.6 1.7 1.8 1.9"), "no error");
  // The label 40000 is above 32767, the largest 16-bit level.
  EXPECT_NE(LoadError(RealmLevelTable(), "40000 100 7 8 9 10 1 1.1 1.2 1.3 1.4 1.5 1.6 1.7 1.8 1.9 2"), "no error");
}

TEST_F(RealmTablesTest, PassportRewardsFormTracksAndARepeatedKindKeepsTheFirst) {
  LogCapture log;
  // A line holds the kind, the passport type, the requirement and the reward triple. The third
  // line repeats kind 7 under the other type; it is logged and dropped, and the rows behind it are
  // still read.
  RealmPassportTable().Load(
      "7 0 100 1 501 1\n"
      "8 0 200 1 502 2\n"
      "7 1 300 1 503 3\n"
      "9 0 50 2 3 4\n",
      false);
  EXPECT_EQ(RealmTablesCountMessages(log, "A realmpassport data has a duplicated kind: 7 please check it."), 1u);
  const auto seven = RealmPassportTable::GetData(7);
  ASSERT_TRUE(seven);
  EXPECT_EQ(seven->mPassportType, RealmPassportType::Normal);
  // 100 comes from the first row of kind 7; the dropped one asked for 300.
  EXPECT_EQ(seven->mRequirement, 100);
  EXPECT_EQ(seven->mReward->mData0, 501);

  auto normal = RealmPassportTable::GetDataByPassport(RealmPassportType::Normal);
  std::vector<int32_t> kinds;
  for (const auto& row : normal) kinds.push_back(row->mKind);
  EXPECT_EQ(kinds, (std::vector<int32_t>{7, 8, 9}));  // file order, not requirement order
  normal.clear();                                     // a copy
  EXPECT_EQ(RealmPassportTable::GetDataByPassport(RealmPassportType::Normal).size(), 3u);
  // The dropped row made no platinum track.
  EXPECT_TRUE(RealmPassportTable::GetDataByPassport(RealmPassportType::Platinum).empty());
  EXPECT_EQ(RealmPassportTable::GetAll().size(), 3u);

  // The last number of the reward triple is missing.
  EXPECT_NE(LoadError(RealmPassportTable(), "7 0 100 1 501"), "no error");
}

TEST_F(RealmTablesTest, PassportStoreEntriesJoinTheProductIndex) {
  // A line holds the product id, the passport type and the name key.
  RealmPassportBundleTable().Load("com.game.pass_normal 0 pass_normal\ncom.game.pass_platinum 1 pass_platinum\n",
                                  false);
  const auto platinum = RealmPassportBundleTable::Get(RealmPassportType::Platinum);
  ASSERT_TRUE(platinum);
  EXPECT_EQ(platinum->mProductId, "com.game.pass_platinum");
  EXPECT_EQ(platinum->mNameKey, "pass_platinum");
  // The entry is found through the other table, although ShopBundlesTable itself was given no text
  // here.
  const auto entry = ShopBundlesTable::GetByProductId("com.game.pass_platinum");
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->mShopType, ShopType::RealmPassportBundle);
  // The kind is 0 even for the platinum line; the 1 in that line is its passport type.
  EXPECT_EQ(entry->mKind, 0);
  EXPECT_TRUE(ShopBundlesTable::GetByProductId("com.game.pass_normal"));

  // A type given twice fails the load; the row before it stays.
  EXPECT_NE(LoadError(RealmPassportBundleTable(), "a 0 first\nb 0 second\n"), "no error");
  EXPECT_EQ(RealmPassportBundleTable::Get(RealmPassportType::Normal)->mProductId, "a");
  // The failed load had already discarded the earlier rows, so the platinum entry is gone.
  EXPECT_FALSE(RealmPassportBundleTable::Get(RealmPassportType::Platinum));
  EXPECT_NE(LoadError(RealmPassportBundleTable(), "a x first"), "no error");
}

TEST_F(RealmTablesTest, LeaderboardBandsRunFromThePreviousMaximumAndTheLastIsOpen) {
  // Each line gives the band's highest standing and four reward triples. The last band has 0
  // there, which leaves it without an upper end.
  RealmLeaderboardRewardTable().Load(
      "1 1 10 1 1 11 1 0 0 0 0 0 0\n"
      "10 1 20 1 0 0 0 0 0 0 0 0 0\n"
      "100 1 30 1 0 0 0 0 0 0 0 0 0\n"
      "0 1 40 1 0 0 0 0 0 0 0 0 0\n",
      false);
  const auto& bands = RealmLeaderboardRewardTable::GetAll();
  ASSERT_EQ(bands.size(), 4u);
  ASSERT_EQ(bands[0]->mRewards.size(), 4u);
  EXPECT_EQ(bands[0]->mRewards[1]->mData0, 11);
  EXPECT_EQ(static_cast<int32_t>(bands[0]->mRewards[3]->mType), 0);  // an empty slot is still a triple

  // A band starts one above the previous maximum: after 1, 10 and 100 come 2, 11 and 101. The
  // first starts at 1, and an index past the last band gives 0.
  const int32_t mins[] = {1, 2, 11, 101};
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(RealmLeaderboardRewardTable::GetMinStandingInclusive(i), mins[i]);
  EXPECT_EQ(RealmLeaderboardRewardTable::GetMinStandingInclusive(4), 0);

  // The pairs test both sides of each edge: 10 still belongs to the second band and 11 to the
  // third, 100 to the third and 101 to the open one. Standing 0 is in no band.
  const std::pair<int32_t, int32_t> cases[] = {{1, 10},   {2, 20},   {10, 20},    {11, 30},
                                               {100, 30}, {101, 40}, {99999, 40}, {0, 0}};
  for (const auto& [standing, reward] : cases) {
    const auto band = RealmLeaderboardRewardTable::GetByStanding(standing);
    // A missing band counts as 0, which cannot be mistaken for a reward because the bands here
    // give 10 to 40.
    EXPECT_EQ(band ? band->mRewards[0]->mData0 : 0, reward) << "standing " << standing;
  }

  // Without an open band the standings past the last maximum get nothing.
  RealmLeaderboardRewardTable().Load("5 1 10 1 0 0 0 0 0 0 0 0 0\n", false);
  EXPECT_TRUE(RealmLeaderboardRewardTable::GetByStanding(5));
  EXPECT_FALSE(RealmLeaderboardRewardTable::GetByStanding(6));

  // Twelve fields, one short of the maximum plus four triples.
  EXPECT_NE(LoadError(RealmLeaderboardRewardTable(), "5 1 10 1 0 0 0 0 0 0 0 0"), "no error");
}

TEST_F(RealmTablesTest, TutorsAreKeyedBySkillAndAKindMayNotRepeat) {
  // Behind the skill come the zone level range, weight, uses, initial price, price growth and the
  // first-zone flag.
  RealmTutorTable().Load("501 1 10 30 3 200 50 1\n502 5 20 10 1 400 0 0\n", false);
  const auto tutor = RealmTutorTable::Get(501);
  ASSERT_TRUE(tutor);
  EXPECT_EQ(tutor->mZoneLevelMin, 1);
  EXPECT_EQ(tutor->mZoneLevelMax, 10);
  EXPECT_EQ(tutor->mWeight, 30);
  EXPECT_EQ(tutor->mMaxUse, 3);
  EXPECT_EQ(tutor->mInitialPrice, 200);
  EXPECT_EQ(tutor->mPriceGrowth, 50);
  EXPECT_EQ(tutor->mIsFirstZoneTutor, 1);
  EXPECT_FALSE(RealmTutorTable::Get(503));

  EXPECT_NE(LoadError(RealmTutorTable(), "501 1 10 30 3 200 50 1\n501 1 10 30 3 200 50 0\n"), "no error");
  // The row read before the repeated one stays after the failure.
  EXPECT_TRUE(RealmTutorTable::Get(501));
  // The flag is read as a number, and 40000 is too large for it.
  EXPECT_NE(LoadError(RealmTutorTable(), "501 1 10 30 3 200 50 40000"), "no error");
}

TEST_F(RealmTablesTest, TheTalentTableAnswersZerosAndStaysOutOfTheRegistry) {
  const auto zeros = [](const RealmTalentTable::Data& d) {
    return d.mLowerBound == 0 && d.mUpperBound == 0 && d.mTalentKind == 0 && d.mTalentLevel == 0 && d.mWeight == 0;
  };
  // With nothing loaded, a lookup gives a record of zeros. Get returns a value and not a pointer,
  // so callers have no null to test for.
  EXPECT_TRUE(zeros(RealmTalentTable::Get(0)));
  EXPECT_TRUE(zeros(RealmTalentTable::Get(12)));

  // Loaded directly it answers a copy of the first record of the kind.
  RealmTalentTable().Load("1 5 12 2 30\n6 9 12 3 40\n", false);
  RealmTalentTable::Data found = RealmTalentTable::Get(12);
  EXPECT_EQ(found.mUpperBound, 5);
  EXPECT_EQ(found.mTalentLevel, 2);
  // Writes to the returned copy; the next lookup must still find 30 in the table.
  found.mWeight = 999;
  EXPECT_EQ(RealmTalentTable::Get(12).mWeight, 30);

  // Registers the tables first, since a lookup in an unfilled registry would find nothing and
  // prove nothing.
  Table::AddAll();
  EXPECT_FALSE(Table::Find("RealmTalentData"));
  EXPECT_FALSE(TableRegistry::FactoryOf("RealmTalentTable"));
  for (const auto& position : TableRegistry::order()) EXPECT_NE(position.mClassName, "RealmTalentTable");
}

TEST_F(RealmTablesTest, TheRealmTablesSitAtTheirRegistryPositions) {
  // Positions count from 1, so the loop subtracts one to index order(): position 66 is element 65.
  // Adding or removing a table ahead of these shifts the numbers.
  const std::pair<int32_t, std::string_view> positions[] = {{66, "RealmLevelData"},
                                                            {68, "RealmTutorData"},
                                                            {76, "RealmPassportData"},
                                                            {77, "RealmPassportBundleData"},
                                                            {82, "RealmLeaderboardRewardData"}};
  Table::AddAll();
  for (const auto& [position, asset] : positions) {
    const auto& entry = TableRegistry::order()[static_cast<size_t>(position - 1)];
    EXPECT_EQ(entry.mAssetName, asset);
    // The factory is found by class name, whereas Table::Find below goes by asset name; both have
    // to lead to the same table.
    EXPECT_TRUE(TableRegistry::FactoryOf(entry.mClassName)) << entry.mClassName;
    const auto table = Table::Find(asset);
    // An assertion that ends the test, because the next line dereferences the table.
    ASSERT_TRUE(table) << asset;
    EXPECT_EQ(table->assetname(), asset);
  }
}

}  // namespace
