// The account cache's month cards, month-card tasks, growth plans and month funds: the
// in-place card update, task goals promoted by the client, plans read at their reward
// slot, and the fund windows against the server clock.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LocalPlayerTestAccess.h"
#include "OfferFixture.h"
#include "model/GrowthPlanData.h"
#include "model/MonthCardData.h"
#include "model/MonthCardTaskData.h"
#include "model/MonthFundData.h"
#include "platform/Log.h"
#include "tables/GrowthPlanRewardTable.h"
#include "tables/MonthCardTaskTable.h"
#include "tables/UnlockableFeatureTable.h"

namespace {

constexpr uint16_t kMonthCardUpdate = 6021, kTaskUpdate = 6025, kPlanUpdate = 6031, kPlanLoad = 6034,
                   kFundUpdate = 6041;

// MonthCardData: player, card id, active, start day, points, last claim day.
TestFrame& AddCard(TestFrame& f, int32_t card, int32_t active, int32_t recDay) {
  return f.I32(4711).I32(card).I32(active).I32(1).I32(0).I32(recDay);
}

// GrowthPlanData: player, plan id, active, remind, 50 one-byte states.
TestFrame& AddPlan(TestFrame& f, int32_t plan, int32_t active, const std::string& states) {
  f.I32(4711).I32(plan).I32(active).I32(0);
  std::vector<uint8_t> bytes(50, '0');
  for (std::size_t i = 0; i < states.size() && i < 50; ++i) bytes[i] = static_cast<uint8_t>(states[i]);
  return f.Raw(bytes);
}

TestFrame& AddPlan(TestFrame&& f, int32_t plan, int32_t active, const std::string& states) {
  return AddPlan(f, plan, active, states);
}

struct Fund {
  int32_t id = 1;
  int32_t bought = 0;
  int32_t days = 0;
  int32_t finished = 0;
  int64_t start = 1000;
  int64_t end = 2000;
  int64_t final = 1000 + 30 * 86400;
};

// MonthFundData: player, fund id, index, bought, days paid, last day, finished, start,
// end of the buying window, end of the fund.
TestFrame& AddFund(TestFrame& f, const Fund& fund) {
  return f.I32(4711)
      .I32(fund.id)
      .I32(0)
      .I32(fund.bought)
      .I32(fund.days)
      .I32(0)
      .I32(fund.finished)
      .I64(fund.start)
      .I64(fund.end)
      .I64(fund.final);
}

class FundsTest : public OfferFixture {
 protected:
  void TearDown() override {
    MonthCardTaskTable::Clear();
    GrowthPlanRewardTable::Clear();
    UnlockableFeatureTable::Clear();
    OfferFixture::TearDown();
  }
  static std::vector<int32_t> CardIds() {
    std::vector<int32_t> ids;
    for (const auto& card : LocalPlayer::monthCard()) ids.push_back(card.mCardId * 10 + card.mActived);
    return ids;
  }
};

// ---- month cards

TEST_F(FundsTest, MonthCardsUpdateInPlaceKeepTheRestAndAskForTheDailyClaim) {
  int redrawn = 0;
  OfferLinks::newEventsRecharge.RefreshMonthCard = [&] { ++redrawn; };
  SetDayOfService(50);
  TestFrame three(kMonthCardUpdate);
  three.I32(3);
  AddCard(three, 1, 0, 0);
  AddCard(three, 2, 0, 0);
  AddCard(three, 3, 0, 0);
  Deliver(three);
  EXPECT_FALSE(LocalPlayer::MonthCardFinished());

  TestFrame two(kMonthCardUpdate);
  two.I32(2);
  AddCard(two, 1, 1, 50);
  AddCard(two, 5, 0, 0);
  Deliver(two);
  EXPECT_EQ(CardIds(), (std::vector<int32_t>{11, 50, 30}));
  EXPECT_EQ(redrawn, 2);
  EXPECT_FALSE(LocalPlayer::MonthCardFinished()) << "claimed today";
  SetDayOfService(51);
  EXPECT_TRUE(LocalPlayer::MonthCardFinished());

  EXPECT_TRUE(
      Rejects(*mHost, &LocalPlayer::HandleMonthCardUpdate, AddCard(TestFrame(kMonthCardUpdate).I32(2), 9, 1, 0)));
  EXPECT_EQ(CardIds(), (std::vector<int32_t>{11, 50, 30})) << "a cut message changes no card";
}

// A pending goal met is promoted to reached and stored until the server's next record.
TEST_F(FundsTest, MonthCardTasksPromoteGoalsTheAccountHasMet) {
  MonthCardTaskTable().Load("1 7 0 0 0\n2 3005 0 0 0\n3 0 0 0 0\n4 0 0 0 0\n", false);
  EXPECT_FALSE(LocalPlayer::MonthCardTaskFinished()) << "no record yet";
  const auto task = [&](const std::string& states, int32_t ended) {
    TestFrame f(kTaskUpdate);
    f.I32(4711).I32(ended).I64(0).I64(0);
    std::vector<uint8_t> bytes(8, 0);
    for (std::size_t i = 0; i < states.size(); ++i) bytes[i] = static_cast<uint8_t>(states[i]);
    Deliver(f.Raw(bytes));
  };
  task("x0000000", 0);
  auto& account = LocalPlayerTestAccess::account();
  account.mDailyLoginClaimCount = 6;
  EXPECT_EQ(LocalPlayer::GetMonthTaskState(1), U'0');
  EXPECT_FALSE(LocalPlayer::MonthCardTaskFinished());
  account.mDailyLoginClaimCount = 7;
  EXPECT_TRUE(LocalPlayer::MonthCardTaskFinished());
  EXPECT_EQ(LocalPlayer::monthCardTask().GetTaskState(1), '1') << "stored by the client";
  EXPECT_EQ(LocalPlayer::GetMonthTaskState(8), char32_t{0});

  // The month-card goal needs two cards, the last active; the final one needs all three.
  account.mCurrentChapter = 3005;
  TestFrame one(kMonthCardUpdate);
  AddCard(one.I32(1), 1, 1, 0);
  Deliver(one);
  EXPECT_FALSE(LocalPlayer::CheckMonthCardTask(3)) << "a single active card";
  EXPECT_FALSE(LocalPlayer::CheckMonthCardTask(4));
  TestFrame both(kMonthCardUpdate);
  AddCard(AddCard(both.I32(2), 1, 0, 0), 2, 1, 0);
  Deliver(both);
  EXPECT_TRUE(LocalPlayer::CheckMonthCardTask(3));
  EXPECT_TRUE(LocalPlayer::CheckMonthCardTask(4));
  EXPECT_FALSE(LocalPlayer::CheckMonthCardTask(5)) << "no row";

  task("x2222222", 1);
  EXPECT_EQ(LocalPlayer::GetMonthTaskState(1), U'2') << "the server's record overwrites";
  EXPECT_FALSE(LocalPlayer::MonthCardTaskFinished()) << "the task list is over";
}

// ---- growth plans

TEST_F(FundsTest, GrowthPlansAreReadAtTheirRewardSlotAndFinishOnlyWhenAllAreClaimed) {
  // Plan 1's rewards sit in slots 3 and 0; plan 2's in slot 60, outside the 50 states.
  GrowthPlanRewardTable().Load("101 1 3 1 0 10 0\n102 1 0 1 0 20 0\n201 2 60 1 0 10 0\n", false);
  EXPECT_TRUE(LocalPlayer::isFinishedGrowthPlan()) << "no plans";
  TestFrame load(kPlanLoad);
  AddPlan(load.I16(1), 1, 1, "2002");
  Deliver(load);
  EXPECT_TRUE(LocalPlayer::isFinishedGrowthPlan()) << "slots 0 and 3, not the key ids, are read";
  EXPECT_EQ(LocalPlayer::IsGrowthPlanGetRewardState(1, 101), U'2');
  EXPECT_EQ(LocalPlayer::IsGrowthPlanGetRewardState(1, 999), U'0') << "no row";
  EXPECT_EQ(LocalPlayer::IsGrowthPlanGetRewardState(3, 101), U'0') << "no plan";

  // A second load appends; the first plan of an id answers and takes the update.
  TestFrame again(kPlanLoad);
  AddPlan(again.I16(1), 1, 0, "");
  Deliver(again);
  ASSERT_EQ(LocalPlayer::growthPlan().size(), 2u);
  EXPECT_TRUE(LocalPlayer::IsGrowthPlanActive(1));
  EXPECT_FALSE(LocalPlayer::isFinishedGrowthPlan()) << "the second copy is not active";
  Deliver(AddPlan(TestFrame(kPlanUpdate), 1, 1, "1002"));
  EXPECT_EQ(LocalPlayer::IsGrowthPlanGetRewardState(1, 102), U'1');
  EXPECT_EQ(LocalPlayer::growthPlan()[1].mActived, 0);

  Deliver(AddPlan(TestFrame(kPlanUpdate), 2, 1, std::string(50, '2')));
  EXPECT_EQ(LocalPlayer::IsGrowthPlanGetRewardState(2, 201), char32_t{0}) << "slot outside the states";
  EXPECT_TRUE(Rejects(*mHost, &LocalPlayer::HandleGrowthPlanLoad, AddPlan(TestFrame(kPlanLoad).I16(2), 7, 1, "")));
  EXPECT_EQ(LocalPlayer::growthPlan().size(), 3u);
}

// ---- month funds

// The buying window and the fund's life exclude both ends; a bought fund outlives its
// buying window, an unbought one does not; a payout waits once a new day has begun.
TEST_F(FundsTest, MonthFundWindowsFollowTheServerClock) {
  const struct {
    const char* name;
    int64_t now;
    Fund fund;
    bool effective;
    bool buyable;
    bool payout;
  } cases[] = {
      {"at the start", 1000, {}, false, false, false},
      {"on sale", 1001, {}, true, true, false},
      {"bought on the day", 1500, {.bought = 1}, true, false, true},
      {"paid today", 1500, {.bought = 1, .days = 1}, true, false, false},
      {"at the window's end", 2000, {}, false, false, false},
      {"bought, after the window", 2000, {.bought = 1, .days = 1}, true, false, false},
      {"a new day begun", 1000 + 86400, {.bought = 1, .days = 1}, true, false, true},
      {"finished", 1000 + 86400, {.bought = 1, .days = 1, .finished = 1}, true, false, false},
      {"at the fund's end", 1000 + 30 * 86400, {.bought = 1}, false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetServerTime(c.now);
    Deliver(AddFund(TestFrame(kFundUpdate).I32(1), c.fund));
    EXPECT_EQ(LocalPlayer::MonthFundActived(), c.effective);
    EXPECT_EQ(LocalPlayer::isFinishedMonthFund(), !c.effective);
    EXPECT_EQ(LocalPlayer::MonthFundBuyEnable(), c.buyable);
    EXPECT_EQ(LocalPlayer::MonthFundReceived(), c.payout);
  }
}

TEST_F(FundsTest, MonthFundSetIsReplacedWholeARepeatedIdSkippedAndBuyingNeedsTheFeature) {
  SetServerTime(1500);
  LogCapture log;
  TestFrame set(kFundUpdate);
  AddFund(AddFund(AddFund(set.I32(3), {.id = 1, .bought = 1}), {.id = 2}), {.id = 1});
  Deliver(set);
  EXPECT_TRUE(log.Contains("MonthFundUpdate: fund id 1 repeated; the repeat is skipped"));
  ASSERT_EQ(LocalPlayer::monthFund().size(), 2u);
  EXPECT_EQ(LocalPlayer::monthFund().at(1).mActived, 1) << "the first fund of the id stays";
  EXPECT_TRUE(mWorld.connected());

  UnlockableFeatureTable().Load("111 0 1 20\n", false);  // MonthFund at account level 20
  EXPECT_FALSE(LocalPlayer::MonthFundBuyEnable());
  LocalPlayerTestAccess::account().mLevel = 20;
  EXPECT_TRUE(LocalPlayer::MonthFundBuyEnable()) << "fund 2 is on sale";

  Deliver(AddFund(TestFrame(kFundUpdate).I32(1), {.id = 3}));
  ASSERT_EQ(LocalPlayer::monthFund().size(), 1u);
  EXPECT_TRUE(LocalPlayer::monthFund().contains(3));
  EXPECT_TRUE(Rejects(*mHost, &LocalPlayer::HandleMonthFundUpdate, AddFund(TestFrame(kFundUpdate).I32(2), {.id = 4})));
  EXPECT_TRUE(LocalPlayer::monthFund().contains(3));
}

}  // namespace
