// The tarot and team tables on small inline texts: draw costs and their alternatives,
// the tarot board with its normal-card weight sum, the strategy option unlocks with
// their condition texts, and the synergies a team's factions activate.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/Localization.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "support/TableFixture.h"
#include "tables/Faction.h"
#include "tables/PawnTable.h"
#include "tables/TableError.h"
#include "tables/TableRegistry.h"
#include "tables/TarotCardCostTable.h"
#include "tables/TarotCardMerchTable.h"
#include "tables/TeamStrategyOptionUnlockTable.h"
#include "tables/TeamSynergyTable.h"

namespace {

class TarotTeamTablesTest : public TableFixture {
 protected:
  void ResetTables() override {
    PawnTable().Load("", false);
    TarotCardCostTable::Clear();
    TarotCardMerchTable::Clear();
    TeamStrategyOptionUnlockTable::Clear();
    TeamSynergyTable::Clear();
    Localization::Reset();
    Preferences::OpenInMemory();
  }
};

// A "PawnData" line of a hero of the given faction.
std::string TarotTeamTablesPawnLine(int kind, int faction) {
  return std::to_string(kind) +
         " 3 5 4 2 0 7 900 0 1 1.5 0.25 1.1 10 11 12 13 1 2 3 4 100 20 30 5 6 7 8 0.1 1.5 0.2 0.3 hero_name"
         " icons icon_a models model_a voice vo_a 50 30 20 " +
         std::to_string(faction) + " 4 401 402 9 6 2 1 8 0 1234 5\n";
}

// One row for every synergy kind the rule can produce, each on gear kind 9000 + kind.
std::string SynergyText() {
  std::string text;
  for (const int kind : {1, 2, 3, 4, 10, 20, 30, 40, 50, 60, 70}) {
    text += std::to_string(kind) + " " + std::to_string(9000 + kind) + " synergy_" + std::to_string(kind) + "\n";
  }
  return text;
}

std::vector<int32_t> TarotTeamTablesKinds(const std::vector<std::shared_ptr<TeamSynergyTable::Data>>& rows) {
  std::vector<int32_t> kinds;
  for (const auto& row : rows) kinds.push_back(row->mKind);
  return kinds;
}

TEST_F(TarotTeamTablesTest, DrawCostsAreAlternativesInTableOrder) {
  TarotCardCostTable().Load("1 1 1 0 100\n2 10 1 0 900\n3 1 16 5 1\n3 10 16 5 9", false);
  ASSERT_EQ(TarotCardCostTable::AllData().size(), 4u);
  EXPECT_EQ(TarotCardCostTable::Get(3)->mTypeId, 1);  // the first of the two rows with id 3
  EXPECT_FALSE(TarotCardCostTable::Get(7));
  EXPECT_FALSE(TarotCardCostTable::GetMerch(7));

  const auto merch = TarotCardCostTable::GetMerch(2);
  ASSERT_TRUE(merch);
  EXPECT_EQ(merch->mType, MerchType::Money0);
  EXPECT_EQ(merch->mData1, 900);
  EXPECT_NE(TarotCardCostTable::GetMerch(2), merch);  // a new triple on every call

  const auto once = TarotCardCostTable::GetCostList(static_cast<int32_t>(TarotCardCostTable::Type::Once));
  ASSERT_EQ(once.size(), 2u);
  EXPECT_EQ(once[0]->mType, MerchType::Money0);
  EXPECT_EQ(once[1]->mType, MerchType::TarotCard);
  EXPECT_EQ(once[1]->mData0, 5);
  EXPECT_TRUE(TarotCardCostTable::GetCostList(5).empty());

  EXPECT_THROW(TarotCardCostTable().Load("1 1 1 0", false), TableError);
  EXPECT_THROW(TarotCardCostTable().Load("1 1 1 0 99999999999", false), TableError);
}

TEST_F(TarotTeamTablesTest, TheTarotBoardAndTheNormalWeightSum) {
  LogCapture log;
  TarotCardMerchTable().Load(
      "1 1 100 7 1 0 0 1\n"   // special card
      "2 2 100 31 5 0 0 1\n"  // hero card 31 at rarity 5
      "3 3 1 0 500 40 2 0\n"  // normal card at position 2
      "4 3 21 0 3 25 0 0\n"   // normal card off the board: counts in the weights only
      "5 3 22 0 9 35 1 0\n"   // normal card at position 1
      "6 3 23 0 1 10 1 0\n"   // clashes with card 5
      "7 2 100 32 4 0 0 0",
      false);
  EXPECT_EQ(TarotCardMerchTable::normalRate(), 110);
  ASSERT_EQ(TarotCardMerchTable::AllData().size(), 7u);

  const auto board = TarotCardMerchTable::GetMerchList();
  std::vector<int32_t> positions;
  for (const auto& [position, merch] : board) positions.push_back(position);
  EXPECT_EQ(positions, (std::vector<int32_t>{0, 2, 1}));
  EXPECT_EQ(board.at(0)->mData0, 7);
  EXPECT_EQ(board.at(1)->mData1, 9);  // the first card of the position stays
  EXPECT_TRUE(log.Contains("card 6 takes board position 1"));

  const auto pawns = TarotCardMerchTable::GetPawnList();
  ASSERT_EQ(pawns.size(), 2u);
  EXPECT_EQ(pawns[0]->mSubId, 31);
  EXPECT_EQ(pawns[1]->mSubId, 32);
  EXPECT_EQ(TarotCardMerchTable::GetMerch(3)->mData1, 500);

  // A reload starts the sum again.
  TarotCardMerchTable().Load("1 3 1 0 1 7 1 0", false);
  EXPECT_EQ(TarotCardMerchTable::normalRate(), 7);
  EXPECT_THROW(TarotCardMerchTable().Load("1 3 1 0 1 7 1", false), TableError);
  EXPECT_THROW(TarotCardMerchTable().Load("1 3 1 0 1 2147483647 1 0\n2 3 1 0 1 1 2 0", false), TableError);
}

TEST_F(TarotTeamTablesTest, StrategyOptionUnlocksAndTheirConditionTexts) {
  Localization::Load(
      "team_strategy_policy_unlock_condition_chapter=Clear chapter {0}\n"
      "team_strategy_policy_unlock_condition_both=Clear chapter {0} or reach VIP {1}\n"
      "team_strategy_policy_unlock_condition_vip=Reach VIP {0}\n");
  TeamStrategyOptionUnlockTable().Load(
      "3 0 2005\n"        // target Strongest: chapter 2-5
      "1002 4 1002003\n"  // ultra AllyLowHP: chapter or VIP 4
      "2001 6 0\n"        // support Knight: VIP 6
      "2002 -1 -1\n"      // support Rogue: no requirement
      "7 1 0\n7 2 0",     // a later row replaces the earlier
      false);
  EXPECT_EQ(TeamStrategyOptionUnlockTable::GetUnlockData(TargetPolicyOption::Strongest),
            TeamStrategyOptionUnlockTable::GetUnlockData(0, 3));
  EXPECT_EQ(TeamStrategyOptionUnlockTable::GetUnlockData(TargetPolicyOption::Sage)->mRequireVIPlevel, 2);
  EXPECT_TRUE(TeamStrategyOptionUnlockTable::GetUnlockData(UltraPolicyOption::AllyLowHP));
  EXPECT_TRUE(TeamStrategyOptionUnlockTable::GetUnlockData(SupportPolicyOption::Knight));
  EXPECT_FALSE(TeamStrategyOptionUnlockTable::GetUnlockData(UltraPolicyOption::Default));
  EXPECT_FALSE(TeamStrategyOptionUnlockTable::GetUnlockData(3000000, 0));  // the key leaves 32 bits

  using T = TeamStrategyOptionUnlockTable;
  EXPECT_EQ(T::GetUnlockDesc(T::GetUnlockData(0, 3)), "Clear chapter 2-5");
  EXPECT_EQ(T::GetUnlockDesc(T::GetUnlockData(1, 2)), "Clear chapter 2-3 or reach VIP 4");
  EXPECT_EQ(T::GetUnlockDesc(T::GetUnlockData(2, 1)), "Reach VIP 6");
  EXPECT_EQ(T::GetUnlockDesc(T::GetUnlockData(2, 2)), "");
  EXPECT_EQ(T::GetUnlockDesc(nullptr), "");

  // A text whose placeholders do not parse is shown as written.
  Localization::Reset();
  Localization::Load("team_strategy_policy_unlock_condition_vip=VIP {x\n");
  EXPECT_EQ(T::GetUnlockDesc(T::GetUnlockData(2, 1)), "VIP {x");

  EXPECT_THROW(TeamStrategyOptionUnlockTable().Load("3 0", false), TableError);
}

TEST_F(TarotTeamTablesTest, FactionsActivateSynergies) {
  TeamSynergyTable().Load(SynergyText(), false);
  constexpr int32_t R = 1, G = 2, B = 3, Y = 4, P = 5, E = 0;
  const struct {
    std::vector<int32_t> factions;
    std::vector<int32_t> kinds;
  } cases[] = {
      {{R, R, G, G}, {20}},
      {{R, R, G, B}, {10}},
      {{R, R, R, G}, {30}},
      {{R, R, R, R}, {40}},
      {{R, R, Y, G}, {30}},  // Yellow joins the largest
      {{R, Y, G, B}, {10}},  // s = 2 with u = 1
      {{Y, Y, Y, Y}, {40}},
      {{G, G, B, B}, {20}},
      {{P, P, R, R}, {1, 2, 10}},  // u stays 0: Red comes
                                   // first, then smaller
                                   // counts
      {{P, Y, Y, R}, {1, 50, 60}},
      {{P, P, P, P}, {1, 2, 3, 4}},
      {{R, G, B, E}, {}},
      {{E, E, E, E}, {}},
      {{R, R, 9, -1}, {10}},  // values outside the factions count as none
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.factions));
    EXPECT_EQ(TarotTeamTablesKinds(TeamSynergyTable::GetActiveSynergy(std::span<const int32_t>(c.factions))), c.kinds);
  }
  EXPECT_EQ(TeamSynergyTable::GetActiveSynergy(std::span<const int32_t>(cases[0].factions))[0]->mGearKind, 9020);

  // A kind the table lacks is passed over.
  LogCapture log;
  TeamSynergyTable().Load("10 9010 synergy_10", false);
  const std::vector<int32_t> fourRed = {R, R, R, R};
  EXPECT_TRUE(TeamSynergyTable::GetActiveSynergy(std::span<const int32_t>(fourRed)).empty());
  EXPECT_TRUE(log.Contains("the active synergy 40 has no row"));
}

TEST_F(TarotTeamTablesTest, TeamsOfHeroRowsOrKindsTakeTheirHeroesFactions) {
  TeamSynergyTable().Load(SynergyText(), false);
  PawnTable().Load(TarotTeamTablesPawnLine(1, 1) + TarotTeamTablesPawnLine(2, 1) + TarotTeamTablesPawnLine(3, 4) +
                       TarotTeamTablesPawnLine(4, 5),
                   false);
  const std::vector<std::shared_ptr<PawnTable::Data>> rows = {PawnTable::Get(1), nullptr, PawnTable::Get(2),
                                                              PawnTable::Get(3)};
  EXPECT_EQ(
      TarotTeamTablesKinds(TeamSynergyTable::GetActiveSynergy(std::span<const std::shared_ptr<PawnTable::Data>>(rows))),
      (std::vector<int32_t>{30}));
  const std::vector<int32_t> kinds = {4, 1, 2, 99};  // 99 has no hero row
  EXPECT_EQ(TarotTeamTablesKinds(TeamSynergyTable::GetActiveSynergyOfPawnKinds(kinds)), (std::vector<int32_t>{1, 10}));
}

TEST_F(TarotTeamTablesTest, SynergyRowsAreReplacedInPlaceAndTakeHotfixRows) {
  LogCapture log;
  TeamSynergyTable().Load("10 9010 a\n20 9020 b\n10 9011 c\n short", false);
  ASSERT_EQ(TeamSynergyTable::GetAll().size(), 2u);
  EXPECT_EQ(TeamSynergyTable::GetAll()[0]->mGearKind, 9011);
  EXPECT_EQ(TeamSynergyTable::GetAll()[0]->mDescKey, "c");
  EXPECT_FALSE(TeamSynergyTable::Get(30));

  TableRegistry::Install({&TableRegistry::Make<TeamSynergyTable>, &TableRegistry::Make<TarotCardCostTable>,
                          &TableRegistry::Make<TarotCardMerchTable>,
                          &TableRegistry::Make<TeamStrategyOptionUnlockTable>});
  Table::AddAll();
  Table::Find("TeamSynergyData")->Hotfix("20 9021 null", false);
  Table::Find("TeamSynergyData")->Hotfix("30 9030 d", false);
  EXPECT_TRUE(log.Contains("Hotfixing TeamSynergyTable, kind = 20"));
  EXPECT_EQ(TarotTeamTablesKinds(TeamSynergyTable::GetAll()), (std::vector<int32_t>{10, 20, 30}));
  EXPECT_EQ(TeamSynergyTable::Get(20)->mGearKind, 9021);
  EXPECT_EQ(TeamSynergyTable::Get(20)->mDescKey, "null");  // taken as written
  EXPECT_THROW(Table::Find("TeamSynergyData")->Hotfix("40 x y", false), TableError);

  // The other three ignore hot-fix rows.
  Table::Find("TarotCardCostData")->Hotfix("1 1 1 0 100", false);
  Table::Find("TarotCardMerchData")->Hotfix("1 3 1 0 1 7 1 0", false);
  Table::Find("TeamStrategyOptionUnlockData")->Hotfix("3 0 2005", false);
  EXPECT_TRUE(TarotCardCostTable::AllData().empty());
  EXPECT_TRUE(TarotCardMerchTable::AllData().empty());
  EXPECT_EQ(TarotCardMerchTable::normalRate(), 0);
  EXPECT_TRUE(TeamStrategyOptionUnlockTable::GetAll().empty());

  EXPECT_THROW(TeamSynergyTable().Load("10 x a", false), TableError);
  EXPECT_THROW(TeamSynergyTable().Load("10 9010", false), TableError);
}

}  // namespace
