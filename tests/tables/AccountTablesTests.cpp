// The account level and avatar tables on small inline texts: level rows with their
// rewards written by merchandise type name or number, the top-row fallback of unknown
// levels, and avatar rows with their unique kinds and silent hot-fix replacement.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Log.h"
#include "support/TableFixture.h"
#include "tables/AccountLevelTable.h"
#include "tables/AvatarTable.h"
#include "tables/MerchType.h"
#include "tables/Table.h"
#include "tables/TableError.h"
#include "tables/TableRegistry.h"

namespace {

// Each test feeds short texts to a temporary table object and reads the rows back through the
// class's static getters, so the rows belong to the class and outlive the object that loaded them.
// That shared state is why the fixture clears both tables. LevelLine builds valid level rows,
// letting a test vary only the level and the reward part. The avatar hot-fix test also goes
// through the registry, because it needs the table instance that is found by name.
class AccountTablesTest : public TableFixture {
 protected:
  void ResetTables() override {
    AccountLevelTable::Clear();
    AvatarTable::Clear();
  }
};

// An "AccountLevelData" line: level, experience 100 x level, the ten capacities and
// limits 1 to 10, then the reward count and groups as written.
std::string LevelLine(int level, std::string_view rewards = "0") {
  // LevelLine(2) gives "2 200 1 2 3 4 5 6 7 8 9 10 0". The closing line break lets calls be joined
  // with + into a text of several rows.
  return std::to_string(level) + " " + std::to_string(level * 100) + " 1 2 3 4 5 6 7 8 9 10 " + std::string(rewards) +
         "\n";
}

TEST_F(AccountTablesTest, ALevelRowReadsItsColumnsAndRewards) {
  // The count 2 takes two groups of three fields, "Money0 0 500" and "badge 1 3". The word behind
  // them is left unread and does not fail the row.
  AccountLevelTable().Load(LevelLine(1, "2 Money0 0 500 badge 1 3 trailing") + LevelLine(2), false);
  const auto row = AccountLevelTable::Get(1);
  ASSERT_TRUE(row);
  EXPECT_EQ(row->mExperience, 100);
  EXPECT_EQ(row->mStaminaCap, 1);
  EXPECT_EQ(row->mBarracksCapacity, 2);
  EXPECT_EQ(row->mGearCapacity, 3);
  EXPECT_EQ(row->mSkillScrollCapacity, 4);
  EXPECT_EQ(row->mGemCapacity, 5);
  EXPECT_EQ(row->mJewelleryCapacity, 6);
  EXPECT_EQ(row->mStaminaGain, 7);
  EXPECT_EQ(row->mRoyalSupplyMoneyPack, 8);
  EXPECT_EQ(row->mFriendLimit, 9);
  EXPECT_EQ(row->mLegionTeamSizeLimit, 10);
  EXPECT_EQ(row->mRewardCounts, 2);
  ASSERT_EQ(row->mRewardInfoList.size(), 2u);
  EXPECT_EQ(row->mRewardInfoList[0]->mType, MerchType::Money0);
  EXPECT_EQ(row->mRewardInfoList[0]->mData1, 500);
  EXPECT_EQ(row->mRewardInfoList[1]->mType, MerchType::Badge);
  EXPECT_EQ(row->mRewardInfoList[1]->mData0, 1);
  EXPECT_TRUE(AccountLevelTable::Get(2)->mRewardInfoList.empty());
}

TEST_F(AccountTablesTest, RewardTypesParseByNameInAnyCaseOrByNumber) {
  struct Case {
    std::string_view text;
    int32_t type;
  };
  // Names match whatever their case, while numbers are taken as written, sign included: "+21"
  // gives 21 and "-4" gives -4.
  const Case cases[] = {
      {"AwakeningJewel", 3002},
      {"awakeningjewel", 3002},
      {"AWAKENINGJEWEL", 3002},
      {"pawngachafactionshard5", 1115},
      {"mazerevivestone", 4101},
      {"3002", 3002},
      {"+21", 21},
      {"777", 777},
      {"-4", -4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Level 1 is loaded again on each pass without a duplicate error, since a load replaces the
    // rows of the one before.
    AccountLevelTable().Load(LevelLine(1, "1 " + std::string(c.text) + " 0 1"), false);
    EXPECT_EQ(static_cast<int32_t>(AccountLevelTable::Get(1)->mRewardInfoList[0]->mType), c.type);
  }
  // The whole word has to match: a name cut short, a name with an extra letter and a decimal
  // number all throw.
  for (const std::string_view bad : {"Money", "Money0x", "gold", "3.5", "Money_0"}) {
    SCOPED_TRACE(bad);
    EXPECT_THROW(AccountLevelTable().Load(LevelLine(1, "1 " + std::string(bad) + " 0 1"), false), TableError);
  }
}

TEST_F(AccountTablesTest, AnUnknownLevelGivesTheTopRow) {
  std::string text;
  for (int level = 1; level <= 60; ++level) text += LevelLine(level);
  AccountLevelTable().Load(text, false);
  EXPECT_EQ(AccountLevelTable::maxLevel(), 60);
  // A filled table answers any of these levels with a row, so only mLevel tells a real match from
  // the fallback.
  EXPECT_EQ(AccountLevelTable::Get(61)->mLevel, 60);
  EXPECT_EQ(AccountLevelTable::Get(0)->mLevel, 60);
  EXPECT_EQ(AccountLevelTable::Get(-7)->mLevel, 60);
  EXPECT_EQ(AccountLevelTable::Get(30)->mLevel, 30);

  // The top is the highest level, not the last line.
  AccountLevelTable().Load(LevelLine(5) + LevelLine(9) + LevelLine(3), false);
  // Level 4 is absent, so the answer is 9, neither the nearest level 5 nor the last line's 3.
  EXPECT_EQ(AccountLevelTable::Get(4)->mLevel, 9);
  // An empty text loads without an error and drops the earlier rows, leaving no top row to fall
  // back on.
  AccountLevelTable().Load("", false);
  EXPECT_FALSE(AccountLevelTable::Get(1));
  EXPECT_EQ(AccountLevelTable::maxLevel(), 0);
}

TEST_F(AccountTablesTest, BadLevelRowsFailTheLoad) {
  const std::string cases[] = {
      LevelLine(1, "2 Money0 0 500"),  // two rewards announced, one given
      LevelLine(1, "32768"),           // the count is 16-bit
      LevelLine(1, "1 Money0 0"),      // a short reward
      LevelLine(2) + LevelLine(2),     // a repeated level
      "1 100 1 2 3 4 5 6 7 8 9 10\n",  // no reward count
  };
  for (const std::string& text : cases) {
    SCOPED_TRACE(text);
    EXPECT_THROW(AccountLevelTable().Load(text, false), TableError);
  }
  // A negative count reads no reward.
  AccountLevelTable().Load(LevelLine(1, "-3 Money0"), false);
  // The leftover "Money0" is no complete group, yet the load passes because nothing behind a
  // negative count is parsed.
  EXPECT_TRUE(AccountLevelTable::Get(1)->mRewardInfoList.empty());
}

TEST_F(AccountTablesTest, AvatarKindsAreUniqueInTheTextAndReplacedSilentlyByHotfixes) {
  AvatarTable().Load("1 101 0 avatar_a\n2 102 2001 avatar_b\n", false);
  ASSERT_TRUE(AvatarTable::Get(2));
  EXPECT_EQ(AvatarTable::Get(2)->mReferencePawn, 102);
  EXPECT_EQ(AvatarTable::Get(2)->mSKinKind, 2001);
  EXPECT_EQ(AvatarTable::Get(2)->mAssetName, "avatar_b");
  // Unlike levels, an unknown avatar kind has no fallback row.
  EXPECT_FALSE(AvatarTable::Get(3));

  EXPECT_THROW(AvatarTable().Load("1 101 0 a\n1 102 0 b\n", false), TableError);
  EXPECT_THROW(AvatarTable().Load("1 101 0\n", false), TableError);

  // Starts the hot-fix part from two known rows after the failed loads above.
  AvatarTable().Load("1 101 0 avatar_a\n2 102 2001 avatar_b\n", false);
  // The order matters: Install names the table makers, AddAll creates the tables from them, and
  // only then can Find return one.
  TableRegistry::Install({&TableRegistry::Make<AvatarTable>});
  Table::AddAll();
  const auto table = Table::Find("AvatarData");
  ASSERT_TRUE(table);
  // Capturing starts after the setup, so the check for no entries covers just the three hot-fixes.
  LogCapture log;
  table->Hotfix("1 201 0 avatar_new", false);
  table->Hotfix("3 103 0 avatar_c", false);
  table->Hotfix("9", false);  // too few fields: ignored
  EXPECT_TRUE(log.Entries().empty());
  EXPECT_EQ(AvatarTable::Get(1)->mReferencePawn, 201);
  EXPECT_EQ(AvatarTable::Get(1)->mAssetName, "avatar_new");
  EXPECT_EQ(AvatarTable::Get(3)->mAssetName, "avatar_c");
  std::vector<int32_t> kinds;
  // Kind 1 was replaced in place, 3 was added and 9 left no row.
  for (const auto& [kind, row] : AvatarTable::GetAll()) kinds.push_back(kind);
  EXPECT_EQ(kinds, (std::vector<int32_t>{1, 2, 3}));
  // Four fields with a non-numeric pawn throw, and so do three fields, whereas the single field
  // above was skipped.
  EXPECT_THROW(table->Hotfix("4 x 0 a", false), TableError);
  EXPECT_THROW(table->Hotfix("4 1 0", false), TableError);
}

}  // namespace
