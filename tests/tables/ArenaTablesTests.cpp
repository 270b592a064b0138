// The Arena and Xarena tables on small inline texts: the tier slots that survive a
// reload, valid reward lists, standing bands with their open last band, Arena bots,
// Xarena rank bands at their edges, Xarena bots and their 40-field teams.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "support/TableFixture.h"
#include "tables/ArenaBotTable.h"
#include "tables/ArenaDailyRewardTable.h"
#include "tables/ArenaSeasonRewardTable.h"
#include "tables/ArenaTierTable.h"
#include "tables/Table.h"
#include "tables/TableError.h"
#include "tables/XarenaBotTable.h"
#include "tables/XarenaBotTeamTable.h"
#include "tables/XarenaTierTable.h"

namespace {

class ArenaTablesTest : public TableFixture {
 protected:
  void ResetTables() override {
    ArenaTierTable::Clear();
    ArenaDailyRewardTable::Clear();
    ArenaSeasonRewardTable::Clear();
    ArenaBotTable::Clear();
    XarenaTierTable::Clear();
    XarenaBotTable::Clear();
    XarenaBotTeamTable::Clear();
  }
};

// An Arena tier row: tier, name key, 3 sub-tiers, base points 12.5 and -4, flavour key
// and the three reward triples as written.
std::string TierRow(int tier, std::string name, std::string rewards = "2 0 100 0 0 0 30 0 5") {
  return std::to_string(tier) + " " + name + " 3 12.5 -4 flavor_" + name + " " + rewards;
}

TEST_F(ArenaTablesTest, TierSlotsAreFilledByTierAndKeepTheirRowsAcrossLoads) {
  ArenaTierTable().Load(TierRow(0, "bronze") + "\n" + TierRow(1, "silver") + "\n" + TierRow(9, "legend"), false);
  const auto bronze = ArenaTierTable::Get(0);
  ASSERT_TRUE(bronze);
  EXPECT_EQ(bronze->mTier, 0);
  EXPECT_EQ(bronze->mNameKey, "bronze");
  EXPECT_EQ(bronze->mSubTiers, 3);
  EXPECT_FLOAT_EQ(bronze->mBasePoint, 12.5f);
  EXPECT_FLOAT_EQ(bronze->mBasePointDefeat, -4.0f);
  EXPECT_EQ(bronze->mFlavorKey, "flavor_bronze");
  ASSERT_TRUE(bronze->mRewards[2]);
  EXPECT_EQ(bronze->mRewards[2]->mType, MerchType::ArenaMedal);
  EXPECT_EQ(ArenaTierTable::Get(9)->mNameKey, "legend");
  // Out of range and never filled.
  for (const int16_t tier : {int16_t{-1}, int16_t{10}, int16_t{32767}, int16_t{2}, int16_t{8}}) {
    EXPECT_EQ(ArenaTierTable::Get(tier), nullptr) << tier;
  }

  // A second load does not empty the slots: tier 0 keeps its row, tier 1 takes the
  // new text's last row of that tier.
  ArenaTierTable().Load(TierRow(1, "silver_a") + "\n" + TierRow(1, "silver_b"), false);
  EXPECT_EQ(ArenaTierTable::Get(0), bronze);
  EXPECT_EQ(ArenaTierTable::Get(1)->mNameKey, "silver_b");
  EXPECT_EQ(ArenaTierTable::Get(9)->mNameKey, "legend");
  EXPECT_EQ(ArenaTierTable::Get(2), nullptr);
  size_t filled = 0;
  for (const auto& slot : ArenaTierTable::GetAll()) filled += slot ? 1 : 0;
  EXPECT_EQ(filled, 3u);

  // A tier outside 0 to 9 fails the load; the rows before it are stored.
  EXPECT_EQ(LoadError(ArenaTierTable(), TierRow(4, "gold") + "\n" + TierRow(10, "beyond")),
            "line 2: arena tier 10 is outside 0 to 9");
  EXPECT_EQ(ArenaTierTable::Get(4)->mNameKey, "gold");
  EXPECT_NE(LoadError(ArenaTierTable(), TierRow(-1, "below")), "no error");
  EXPECT_NE(LoadError(ArenaTierTable(), TierRow(3, "short", "2 0 100 0 0 0 30 0")), "no error");
}

TEST_F(ArenaTablesTest, ValidRewardListsAppendTheTablesOwnNonEmptySlots) {
  ArenaTierTable().Load(TierRow(0, "bronze") + "\n" + TierRow(1, "silver", "0 0 0 0 5 5 0 0 0"), false);
  std::vector<std::shared_ptr<MerchInfo>> list{std::make_shared<MerchInfo>()};
  ArenaTierTable::GetValidRewardList(0, list);
  ASSERT_EQ(list.size(), 3u);                               // appended behind what the list held
  EXPECT_EQ(list[1], ArenaTierTable::Get(0)->mRewards[0]);  // the table's own triple
  EXPECT_EQ(list[2]->mType, MerchType::ArenaMedal);         // slot 1 (type 0) left out
  EXPECT_EQ(list[2]->mData1, 5);

  list.clear();
  ArenaTierTable::GetValidRewardList(1, list);  // all three types 0
  ArenaTierTable::GetValidRewardList(5, list);  // no row
  ArenaTierTable::GetValidRewardList(-1, list);
  ArenaTierTable::GetValidRewardList(10, list);
  EXPECT_TRUE(list.empty());
}

TEST_F(ArenaTablesTest, StandingBandsRunFromThePreviousMaximumAndTheLastMayBeOpen) {
  ArenaDailyRewardTable().Load(
      "1 2 0 500 0 0 0 0 0 0\n3 2 0 300 0 0 0 0 0 0\n10 2 0 200 30 0 10 0 0 0\n"
      "0 2 0 100 0 0 0 0 0 0",
      false);
  const auto& bands = ArenaDailyRewardTable::GetAll();
  ASSERT_EQ(bands.size(), 4u);
  EXPECT_EQ(bands[2]->mRewards[1]->mType, MerchType::ArenaMedal);
  EXPECT_EQ(bands[2]->mRewards[2]->mType, MerchType::Nothing);
  struct Case {
    int32_t standing;
    int band;  // -1: none
  };
  for (const Case c : {Case{1, 0}, Case{2, 1}, Case{3, 1}, Case{4, 2}, Case{10, 2}, Case{11, 3}, Case{INT32_MAX, 3},
                       Case{0, -1}, Case{-5, -1}}) {
    const auto band = ArenaDailyRewardTable::GetByStanding(c.standing);
    EXPECT_EQ(band, c.band < 0 ? nullptr : bands[static_cast<size_t>(c.band)]) << c.standing;
  }

  // Without an open band, a standing behind the last maximum has none; a negative
  // maximum opens the last band as 0 does. The season table keeps its own list.
  ArenaSeasonRewardTable().Load("1 2 0 9 0 0 0 0 0 0\n3 2 0 8 0 0 0 0 0 0", false);
  EXPECT_EQ(ArenaSeasonRewardTable::GetByStanding(3)->mRewards[0]->mData1, 8);
  EXPECT_EQ(ArenaSeasonRewardTable::GetByStanding(4), nullptr);
  EXPECT_EQ(ArenaDailyRewardTable::GetAll().size(), 4u);
  ArenaSeasonRewardTable().Load("5 2 0 9 0 0 0 0 0 0\n-1 2 0 8 0 0 0 0 0 0", false);
  EXPECT_EQ(ArenaSeasonRewardTable::GetByStanding(6)->mMaxStandingInclusive, -1);

  // A reload empties the list; a short row fails it, the rows before staying.
  EXPECT_NE(LoadError(ArenaSeasonRewardTable(), "1 2 0 9 0 0 0 0 0 0\n3 2 0 8 0 0 0 0 0"), "no error");
  EXPECT_EQ(ArenaSeasonRewardTable::GetAll().size(), 1u);
}

TEST_F(ArenaTablesTest, ArenaBotsAreUniqueByKindWithAnEmptyTeam) {
  ArenaBotTable().Load("1 3 bot_name_1 25 4\n2 9 bot_name_2 60 7", false);
  const auto bot = ArenaBotTable::Get(2);
  ASSERT_TRUE(bot);
  EXPECT_EQ(bot->mTier, 9);
  EXPECT_EQ(bot->mNameKey, "bot_name_2");
  EXPECT_EQ(bot->mAccountLevel, 60);
  EXPECT_EQ(bot->mAvatar, 7);
  for (const auto& member : bot->mTeam) EXPECT_EQ(member.mKind, 0);
  EXPECT_EQ(ArenaBotTable::Get(3), nullptr);
  EXPECT_EQ(ArenaBotTable::GetAll().begin()->first, 1);

  EXPECT_EQ(LoadError(ArenaBotTable(), "1 3 a 25 4\n1 4 b 26 5"), "duplicate key 1");
  EXPECT_NE(LoadError(ArenaBotTable(), "1 3 a 40000 4"), "no error");  // level beyond i16
  EXPECT_NE(LoadError(ArenaBotTable(), "1 3 a 25"), "no error");
}

TEST_F(ArenaTablesTest, XarenaRanksFindTheFirstBandHoldingThemBothEndsIncluded) {
  // Bands 1; 2 to 10; 20 to 100 (a gap of 11 to 19); 40 to 50 overlapping the third;
  // and the band of rank 0.
  XarenaTierTable().Load(
      "1 1 1 60 2 68 0 500 2 0 1000\n2 10 2 40 1 68 0 300\n3 100 20 20 0\n"
      "4 50 40 99 -1\n0 0 0 0 0",
      false);
  struct Case {
    int32_t rank;
    int tier;  // -1: none
  };
  for (const Case c : {Case{1, 1}, Case{2, 2}, Case{10, 2}, Case{11, -1}, Case{19, -1}, Case{20, 3}, Case{45, 3},
                       Case{100, 3}, Case{101, -1}, Case{0, 0}, Case{-1, -1}}) {
    const auto band = XarenaTierTable::GetByRank(c.rank);
    if (c.tier < 0) {
      EXPECT_EQ(band, nullptr) << c.rank;
    } else {
      ASSERT_TRUE(band) << c.rank;
      EXPECT_EQ(band->mTier, c.tier) << c.rank;
    }
  }
  const auto first = XarenaTierTable::Get(1);
  ASSERT_EQ(first->mRewards.size(), 2u);
  EXPECT_EQ(first->mRewards[0]->mType, MerchType::XarenaHonor);
  EXPECT_EQ(first->mRewards[1]->mData1, 1000);
  EXPECT_EQ(first->mHonorPerMinute, 60);
  EXPECT_TRUE(XarenaTierTable::Get(3)->mRewards.empty());
  EXPECT_TRUE(XarenaTierTable::Get(4)->mRewards.empty());  // a negative count reads as none
  std::vector<int32_t> order;
  for (const auto& [tier, row] : XarenaTierTable::GetAll()) order.push_back(tier);
  EXPECT_EQ(order, (std::vector<int32_t>{1, 2, 3, 4, 0}));

  EXPECT_EQ(LoadError(XarenaTierTable(), "1 1 1 60 0\n1 2 2 40 0"), "duplicate key 1");
  EXPECT_NE(LoadError(XarenaTierTable(), "1 1 1 60 2 68 0 500 2 0"), "no error");  // a triple short
}

// A bot team row: index 5, members of kind 100 + k, rarity 3 + k, level 40 + k, and
// nine skipped columns each (the last member's as many as given).
std::string TeamRow(size_t lastSkipped, std::string skipped = "0") {
  std::string row = "5";
  for (int k = 0; k < 4; ++k) {
    row += " " + std::to_string(100 + k) + " " + std::to_string(3 + k) + " " + std::to_string(40 + k);
    for (size_t s = 0; s < (k < 3 ? 9 : lastSkipped); ++s) row += " " + skipped;
  }
  return row;
}

TEST_F(ArenaTablesTest, XarenaBotsAndTheirTeamsOf40Fields) {
  XarenaBotTable().Load("1 xbot_1 3 50 5 6 7 12000 11000 10000\n2 xbot_2 4 45 8 9 10 900 800 700", false);
  const auto bot = XarenaBotTable::Get(1);
  ASSERT_TRUE(bot);
  EXPECT_EQ(bot->mNamekey, "xbot_1");
  EXPECT_EQ(bot->mAvatar, 3);
  EXPECT_EQ(bot->mAccountLevel, 50);
  EXPECT_EQ(bot->mTeamIndex, (std::array<int32_t, 3>{5, 6, 7}));
  EXPECT_EQ(bot->mBattlePower, (std::array<int32_t, 3>{12000, 11000, 10000}));
  EXPECT_EQ(XarenaBotTable::Get(3), nullptr);
  EXPECT_EQ(LoadError(XarenaBotTable(), "1 a 3 50 5 6 7 1 1 1\n1 b 3 50 5 6 7 1 1 1"), "duplicate key 1");
  EXPECT_NE(LoadError(XarenaBotTable(), "1 a 3 50 5 6 7 1 1"), "no error");

  // Exactly 40 fields load; the skipped columns are not numbers to the client.
  EXPECT_EQ(LoadError(XarenaBotTeamTable(), TeamRow(0, "-")), "no error");
  const auto team = XarenaBotTeamTable::Get(5);
  ASSERT_TRUE(team);
  for (size_t k = 0; k < 4; ++k) {
    EXPECT_EQ(team->mTeam[k].mKind, 100 + static_cast<int32_t>(k));
    EXPECT_EQ(team->mTeam[k].mRarity, 3 + static_cast<int16_t>(k));
    EXPECT_EQ(team->mTeam[k].mLevel, 40 + static_cast<int16_t>(k));
  }
  // The bot's other two teams are missing.
  EXPECT_EQ(XarenaBotTeamTable::Get(bot->mTeamIndex[1]), nullptr);

  const std::string full = TeamRow(9);
  EXPECT_EQ(LoadError(XarenaBotTeamTable(), full), "no error");
  const std::string forty = TeamRow(0);
  EXPECT_NE(LoadError(XarenaBotTeamTable(), forty.substr(0, forty.rfind(' '))), "no error");  // 39 fields
  EXPECT_EQ(LoadError(XarenaBotTeamTable(), full + "\n" + full), "duplicate key 5");
}

}  // namespace
