// The month fund screen built from its scene over the sample reward rows (fund type 1,
// thirty days), with the account's funds set directly. The days passed, the claimed days
// and the sale window decide the cells, the button and the tabs, all on the server clock.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ModeScreenStart.h"
#include "model/MonthFundData.h"
#include "platform/Button.h"
#include "platform/DateTime.h"
#include "platform/FakeClock.h"
#include "platform/GameObject.h"
#include "platform/Text.h"
#include "shop/ShopComponents.h"
#include "shop/UISystemMonthFund.h"
#include "state/LocalPlayer.h"
#include "state/LocalPlayerTestAccess.h"
#include "tables/MerchInfo.h"
#include "ui/framework/ScreenFixture.h"
#include "ui/widgets/UIModuleTabBar.h"

namespace month_fund_tests {

// Both the fake clock and the recorded server time start at this second, and Fund() builds its
// times as offsets from it. The tests here leave the clock where it starts, so day counts come
// from the fund's times alone.
constexpr int64_t kNow = 1'802'000'000;
constexpr int64_t kDay = 86'400;

// Times are given relative to kNow, in seconds: sinceStart reaches back and saleLeft forward, so a
// negative saleLeft means the sale is already over. Fund(2, 12 * kDay, 11, true, -kDay) is a
// bought fund that started twelve days ago, left sale yesterday and has eleven days claimed.
DataStructure::MonthFundData Fund(int32_t id, int64_t sinceStart, int32_t days, bool activated, int64_t saleLeft,
                                  bool finished = false) {
  DataStructure::MonthFundData fund;
  fund.mFundId = id;
  fund.mFundIndex = 1;
  fund.mActived = activated ? 1 : 0;
  fund.mDays = days;
  fund.mFinished = finished ? 1 : 0;
  fund.mStartTime = kNow - sinceStart;
  fund.mEndTime = kNow + saleLeft;
  // Fixed at twenty days ahead, so a fund whose sale has ended still has its final time to come.
  fund.mFinalTime = kNow + 20 * kDay;
  return fund;
}

class MonthFundTest : public ScreenTest {
 protected:
  MonthFundTest()
      : mClock(std::make_shared<FakeClock>(DateTime::kUnixEpochTicks + kNow * DateTime::kTicksPerSecond, 0)) {
    StartModeScreens(mClock, kNow, &RegisterShopComponents,
                     "month_fund_tab=Fund {0}\nmonth_fund_tip=Tip {0} {1}\nmonth_fund_name_1=Thirty\n"
                     "month_fund_day=Day {0}\n"
                     "month_fund_time1=Sale {0}\nmonth_fund_time2=Claims {0}\nevent_reward_accept=Claim\n"
                     "event_reward_accepted=Claimed\nmonth_fund_not_bought=Not "
                     "bought\nmonth_fund_bought=Bought\nspan_day=d\nspan_hour=h\n"
                     "span_min=m\nspan_sec=s\n");
    LocalPlayer::Clear();
  }
  // The clock, server time and player state are global and outlive the fixture, so each is reset
  // here to keep later tests from inheriting this one's time or funds.
  ~MonthFundTest() override {
    LocalPlayer::Clear();
    ServerReplication::Reset();
    Clock::InstallSystem();
  }
  // The funds must be in place before Show, since the screen reads them as it opens. They are
  // keyed by id, so of two with the same id the later one wins. The steps give the screen frames
  // to build before it is looked up.
  UISystemMonthFund* Open(const std::vector<DataStructure::MonthFundData>& funds) {
    LocalPlayerTestAccess::monthFunds().clear();
    for (const auto& fund : funds) LocalPlayerTestAccess::monthFunds()[fund.mFundId] = fund;
    UISystemMonthFund::Show();
    Step(10);
    return UISystem::Get<UISystemMonthFund>();
  }
  // The steps let the close run to its end, so that a following Open gets a new screen and not the
  // one that is leaving. Don't use the reference afterwards.
  void CloseScreen(UISystemMonthFund& screen) {
    screen.Close(0.0f);
    Step(50);
  }
  // The days whose part is shown: the open-day marker, the claimed overlay or the dimming.
  enum class Part { Marker, Overlay, Locked };
  // Reads the selected fund's cells only. With no cells the list is empty, just as when the part
  // is hidden on every day, so a caller expecting an empty list should check cells() first.
  static std::vector<int32_t> DaysShowing(const UISystemMonthFund& screen, Part which) {
    std::vector<int32_t> days;
    if (const auto* cells = screen.cells(screen.currentFund()))
      for (const auto& cell : *cells) {
        const GameObject* part = which == Part::Marker    ? cell.marker.Get()
                                 : which == Part::Overlay ? cell.overlay.Get()
                                                          : cell.locked.Get();
        if (part && part->activeSelf()) days.push_back(cell.day);
      }
    return days;
  }
  // Runs to day 30 inclusive, the length of the sample fund; a first day of 31 gives an empty
  // list.
  static std::vector<int32_t> DaysFrom(int32_t first) {
    std::vector<int32_t> days;
    for (int32_t day = first; day <= 30; ++day) days.push_back(day);
    return days;
  }
  static std::string Label(const UISystemMonthFund& screen) {
    const Text* text = screen.gameObject().GetComponentAt<Text>("Window/ButtonClaim/Label");
    return text ? text->text() : "<none>";
  }
  // A missing text returns its path, so the failed comparison names the widget that wasn't found.
  static std::string TextAt(const UISystemMonthFund& screen, const std::string& path) {
    const Text* text = screen.gameObject().GetComponentAt<Text>(path);
    return text ? text->text() : "<no text at " + path + ">";
  }
  static bool Pressable(const UISystemMonthFund& screen) {
    const Button* button = screen.gameObject().GetComponentAt<Button>("Window/ButtonClaim");
    return button && button->interactable();
  }

  std::shared_ptr<FakeClock> mClock;
};

// The open days are the whole days since the start plus one: 4 * kDay + 3600 seconds is four whole
// days, so day 5 is open. With three claimed, days 1 to 3 carry the overlay, 4 and 5 the marker,
// and dimming starts at 6. A finished fund keeps its markers but its button is dead, while an
// unbought one can still be pressed.
TEST_F(MonthFundTest, TheDaysPassedAndClaimedDecideTheCellsAndTheButton) {
  struct Case {
    const char* what;
    DataStructure::MonthFundData fund;
    std::vector<int32_t> markers, overlays;
    std::string label;
    bool pressable;
    int32_t firstLocked;  // the days from it on are dimmed
  };
  const Case cases[] = {
      {"one second after the start: day 1 opens", Fund(1, 1, 0, true, 5 * kDay), {1}, {}, "Claim", true, 2},
      {"24 hours after the start: day 2 opens", Fund(1, kDay, 0, true, 5 * kDay), {1, 2}, {}, "Claim", true, 3},
      {"three claimed, five passed", Fund(1, 4 * kDay + 3600, 3, true, 5 * kDay), {4, 5}, {1, 2, 3}, "Claim", true, 6},
      {"every open day claimed", Fund(1, 4 * kDay, 5, true, 5 * kDay), {}, {1, 2, 3, 4, 5}, "Claimed", false, 6},
      {"finished", Fund(1, 4 * kDay, 3, true, 5 * kDay, true), {4, 5}, {1, 2, 3}, "Claimed", false, 6},
      {"on sale, not bought", Fund(1, 2 * kDay, 0, false, 5 * kDay), {1, 2, 3}, {}, "Not bought", true, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    UISystemMonthFund* screen = Open({c.fund});
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->currentFund(), 1);
    // Checked before the size is read through the pointer, and before the day lists, which would
    // be empty without cells.
    ASSERT_NE(screen->cells(1), nullptr);
    EXPECT_EQ(screen->cells(1)->size(), 30u);
    EXPECT_EQ(DaysShowing(*screen, Part::Marker), c.markers);
    EXPECT_EQ(DaysShowing(*screen, Part::Overlay), c.overlays);
    EXPECT_EQ(DaysShowing(*screen, Part::Locked), DaysFrom(c.firstLocked));
    EXPECT_EQ(Label(*screen), c.label);
    EXPECT_EQ(Pressable(*screen), c.pressable);
    CloseScreen(*screen);
  }
}

TEST_F(MonthFundTest, ABoughtFundKeepsItsTabAfterTheSaleAndAnUnboughtOneLosesIt) {
  // Fund 1 was never bought and its sale ended; fund 2 was bought and its sale ended.
  UISystemMonthFund* screen = Open({Fund(1, 12 * kDay, 0, false, -kDay), Fund(2, 12 * kDay, 11, true, -kDay)});
  ASSERT_NE(screen, nullptr);
  // Both funds keep their place in the list although one tab is inactive, so positions in the bar
  // and in tabFunds() match: 0 is fund 1 and 1 is fund 2.
  EXPECT_EQ(screen->tabFunds(), (std::vector<int32_t>{1, 2}));
  const auto* bar = screen->gameObject().GetComponentAt<UIModuleTabBar>("Window/TabBar");
  ASSERT_NE(bar, nullptr);
  EXPECT_FALSE(bar->GetTabActive(0));
  EXPECT_TRUE(bar->GetTabActive(1));
  EXPECT_EQ(screen->currentFund(), 2);
  const Text* countdown = screen->gameObject().GetComponentAt<Text>("Window/Countdown/Label");
  ASSERT_NE(countdown, nullptr);
  EXPECT_TRUE(countdown->text().starts_with("Claims ")) << countdown->text();
  // Twelve whole days have passed, so thirteen are open; eleven are claimed, which leaves 12 and
  // 13.
  EXPECT_EQ(DaysShowing(*screen, Part::Marker), (std::vector<int32_t>{12, 13}));
  // Fund 1 is named by its type row; fund 2 has none and is named by its id. The header
  // says whether the selected fund was bought.
  EXPECT_EQ(TextAt(*screen, "Window/TabBar/Tab_1/Label"), "Thirty");
  EXPECT_EQ(TextAt(*screen, "Window/TabBar/Tab_2/Label"), "Fund 2");
  EXPECT_EQ(TextAt(*screen, "Window/Tip"), "Tip Fund 2 Bought");
  // The argument is the tab's position, not the fund's id.
  screen->OnFundSwitch(0);
  EXPECT_EQ(TextAt(*screen, "Window/Tip"), "Tip Thirty Not bought");
}

// The loot handed to the collected-loot popup adds up the amounts of one kind; heroes
// and gear stay single pieces.
TEST(MonthFundLootTest, EqualAmountsAddUp) {
  const MerchInfo gold = MerchInfo::Of(MerchType::Money1, 0, 50);
  const MerchInfo scroll = MerchInfo::Of(MerchType::Summon, 0, 1);
  const MerchInfo hero = MerchInfo::Of(MerchType::Pawn, 7, 3);
  // Merged entries stand where their kind first appeared: gold 50 + 50 = 100, then scrolls 1 + 1 =
  // 2, then the two heroes, each still with its own 3.
  const std::vector<MerchInfo> merged = UISystemMonthFund::MergeLoot({gold, scroll, gold, hero, hero, scroll});
  ASSERT_EQ(merged.size(), 4u);
  EXPECT_EQ(merged[0].mType, MerchType::Money1);
  EXPECT_EQ(merged[0].mData1, 100);
  EXPECT_EQ(merged[1].mType, MerchType::Summon);
  EXPECT_EQ(merged[1].mData1, 2);
  EXPECT_EQ(merged[2].mData1, 3);
  EXPECT_EQ(merged[3].mData1, 3);
  // Equal amounts of different money types stay apart, as the type is part of what makes a kind.
  EXPECT_EQ(
      UISystemMonthFund::MergeLoot({MerchInfo::Of(MerchType::Money1, 0, 50), MerchInfo::Of(MerchType::Money0, 0, 50)})
          .size(),
      2u);
}

TEST_F(MonthFundTest, NoFundInEffectSelectsNothing) {
  // Neither bought nor on sale, the fund isn't selected even though its final time is still ahead.
  // A current fund of 0 means none, and no cells exist for fund 1.
  UISystemMonthFund* screen = Open({Fund(1, 30 * kDay, 0, false, -kDay)});
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->currentFund(), 0);
  EXPECT_EQ(screen->cells(1), nullptr);
}

}  // namespace month_fund_tests
