// The account cache's offer records: popup offers in display order, cumulative
// recharge and convene progress with their bubbles, purchase records counted per period
// of service, the free-offer reply, and the first-recharge tiers with the screen that
// takes their message while it is open.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "LocalPlayerTestAccess.h"
#include "OfferFixture.h"
#include "core/Localization.h"
#include "model/AccountInfo.h"
#include "model/Convene.h"
#include "model/CumulativeRecharge.h"
#include "model/EventEarlyAdopterInstance.h"
#include "model/PlayerConvene.h"
#include "model/PlayerCumulativeRecharge.h"
#include "model/PopupBundleInstance.h"
#include "model/RechargeRecord.h"
#include "model/ShopItemInfo.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "tables/ConveneRewardTable.h"
#include "tables/CumulativeRechargeBundleTable.h"
#include "tables/EventEarlyAdopterTable.h"
#include "tables/PeriodicalBundleTable.h"
#include "tables/PopupBundleTable.h"
#include "tables/QuestTable.h"
#include "tables/ShopBundlesTable.h"

namespace {

constexpr uint16_t kPopupLoad = 190, kPopupAdd = 191, kRechargeLoad = 193, kRechargeUpdate = 194;
constexpr uint16_t kPlayerRechargeLoad = 195, kPlayerRechargeUpdate = 196, kConveneLoad = 199, kPlayerConveneLoad = 200;
constexpr uint16_t kPlayerOffersRecordLoad = 162, kPlayerOffersRecordUpdate = 163, kPurchaseBundle = 3025,
                   kFirstRecharge = 1407;

using Daily = PeriodicalBundleSubType;

constexpr std::size_t kEarlyStageQuestBegin = 10;  // byte offset in the configuration

class OffersTest : public OfferFixture {
 protected:
  void SetUp() override {
    OfferFixture::SetUp();
    OfferLinks::shop.GetShopItem = [this](const std::string& id) -> const DataStructure::ShopItemInfo* {
      const auto it = mShop.find(id);
      return it == mShop.end() ? nullptr : &it->second;
    };
    OfferLinks::shop.GetShopItems = [this](ShopType type) {
      std::vector<const DataStructure::ShopItemInfo*> items;
      for (const auto& [id, item] : mShop)
        if (item.mShopNum == static_cast<int16_t>(type)) items.push_back(&item);
      return items;
    };
  }
  void TearDown() override {
    PopupBundleTable::Clear();
    CumulativeRechargeBundleTable::Clear();
    ConveneRewardTable::Clear();
    PeriodicalBundleTable::Clear();
    ShopBundlesTable::Clear();
    EventEarlyAdopterTable::Clear();
    QuestTable::Clear();
    Localization::Load("");
    OfferFixture::TearDown();
  }
  void ShopItem(const std::string& product, double cny, ShopType type = ShopType::PopupBundle) {
    DataStructure::ShopItemInfo item;
    item.mProductId = product;
    item.mCNY = cny;
    item.mShopNum = static_cast<int16_t>(type);
    mShop[product] = item;
  }
  // Popup offer rows: kind and product id, other columns neutral.
  static void PopupRows(const std::vector<std::pair<int, std::string>>& rows) {
    std::string text;
    for (const auto& [kind, product] : rows)
      text += std::to_string(kind) + " 1 0 0 0 0 0.0 0 " + product + " n d 0 1 0\n";
    PopupBundleTable().Load(text, false);
  }
  static std::vector<std::pair<int32_t, int64_t>> Popups() {
    std::vector<std::pair<int32_t, int64_t>> held;
    for (const auto& b : LocalPlayer::popupBundles()) held.emplace_back(b.mBundleID, b.mEndTime);
    return held;
  }
  std::map<std::string, DataStructure::ShopItemInfo> mShop;
};

// ---- popup offers

// Dearer offers first, and within one price the earliest end first, whatever the
// arrival order; an offer without a bundle row is dropped.
TEST_F(OffersTest, PopupOffersRunFromTheHighestOrderAndEarliestEndWhateverTheArrival) {
  PopupRows({{1, "p6"}, {2, "p30a"}, {3, "p30b"}, {4, "p98"}});
  ShopItem("p6", 6);
  ShopItem("p30a", 30);
  ShopItem("p30b", 30);
  ShopItem("p98", 98);
  const std::vector<std::pair<int32_t, int64_t>> offers = {{1, 100}, {2, 500}, {3, 400}, {4, 200}, {9, 50}};
  const std::vector<std::pair<int32_t, int64_t>> expected = {{4, 200}, {3, 400}, {2, 500}, {1, 100}};
  std::vector<int> order = {0, 1, 2, 3, 4};
  do {
    LocalPlayer::Clear();
    TestFrame load(kPopupLoad);
    load.I32(5);
    for (int i : order) load.I32(offers[i].first).I64(offers[i].second);
    Deliver(load);
    ASSERT_EQ(Popups(), expected);
  } while (std::next_permutation(order.begin(), order.end()));
  EXPECT_TRUE(LocalPlayer::popupBundles()[0].mActive);
  EXPECT_TRUE(LocalPlayer::popupBundles()[0].mActiveBubble);
}

// Each addition tells the popup screen where the offer went and the end time of the
// last offer in the list; an offer whose product the shop lacks orders after the priced.
TEST_F(OffersTest, PopupAddsSetTheScreensIndexAndTheLastOffersEndTime) {
  PopupRows({{1, "p6"}, {2, "p30"}, {4, "p98"}, {5, "unlisted"}});
  ShopItem("p6", 6);
  ShopItem("p30", 30);
  ShopItem("p98", 98);
  const struct {
    int32_t kind;
    int64_t end;
    int32_t index;
  } steps[] = {{2, 300, 0}, {4, 900, 0}, {5, 100, 2}, {1, 800, 2}};
  for (const auto& step : steps) {
    Deliver(TestFrame(kPopupAdd).I32(1).I32(step.kind).I64(step.end));
    EXPECT_EQ(OfferLinks::popupBundle.mLastAddedBundleIndex, step.index) << step.kind;
    EXPECT_EQ(OfferLinks::popupBundle.mNewEndTime, LocalPlayer::popupBundles().back().mEndTime);
  }
  EXPECT_EQ(Popups(), (std::vector<std::pair<int32_t, int64_t>>{{4, 900}, {2, 300}, {1, 800}, {5, 100}}));

  // A count the body cannot hold adds nothing.
  EXPECT_TRUE(Rejects(*mHost, &LocalPlayer::HandlePopupBundleAdd, TestFrame(kPopupAdd).I32(2).I32(1).I64(5)));
  EXPECT_EQ(LocalPlayer::popupBundles().size(), 4u);
  LocalPlayer::Clear();
  EXPECT_EQ(OfferLinks::popupBundle.mLastAddedBundleIndex, 0);
}

// ---- cumulative recharge

TEST_F(OffersTest, CumulativeRechargeBubbleLightsForATierReachedAndNotReceived) {
  // Daily tiers 11 (60) and 12 (300); a weekly tier 21 (10).
  CumulativeRechargeBundleTable().Load("11 0 60 0\n12 0 300 0\n21 1 10 0\n", false);
  OfferLinks::newEvents.curFirstLevelTag = [] { return 5; };
  std::vector<int32_t> switched;
  OfferLinks::newEvents.SwitchViewer = [&](int32_t tab) { switched.push_back(tab); };

  EXPECT_FALSE(LocalPlayer::anyCumulativeRechargeCanReceive()) << "no definition";
  Deliver(TestFrame(kRechargeLoad).I32(2).I32(0).I64(100).I32(7).I32(1).I64(5).I32(3));
  EXPECT_TRUE(LocalPlayer::cumulativeRechargeNewest());
  EXPECT_TRUE(LocalPlayer::CumulativeRechargeBundleBubble(CumulativeRechargeType::Daily));
  EXPECT_FALSE(LocalPlayer::CumulativeRechargeBundleBubble(CumulativeRechargeType::Weekly)) << "5 is below 10";
  EXPECT_FALSE(LocalPlayer::CumulativeRechargeBundleBubble(CumulativeRechargeType::Limit)) << "no definition";

  // Received with repeat 0 still lights it; the period is not compared.
  Deliver(TestFrame(kPlayerRechargeLoad).I32(1).I32(0).I32(99).I32(11).I32(0));
  EXPECT_TRUE(LocalPlayer::CumulativeRechargeBundleBubble(CumulativeRechargeType::Daily));
  Deliver(TestFrame(kPlayerRechargeUpdate).I32(0).I32(99).I32(11).I32(1));
  EXPECT_FALSE(LocalPlayer::anyCumulativeRechargeCanReceive());
  EXPECT_EQ(LocalPlayer::playerCumulativeRecharge().size(), 1u) << "the same key changes the repeat";

  // An update replaces every definition, as a load does.
  OfferLinks::newEvents.curFirstLevelTag = [] { return 2; };
  Deliver(TestFrame(kRechargeUpdate).I32(1).I32(0).I64(300).I32(8));
  ASSERT_EQ(LocalPlayer::cumulativeRecharge().size(), 1u);
  EXPECT_TRUE(LocalPlayer::CumulativeRechargeBundleBubble(CumulativeRechargeType::Daily)) << "tier 12 reached";
  EXPECT_EQ(switched, (std::vector<int32_t>{5})) << "only the screen open on its tab is re-shown";
}

// The received-tier handler is bound to no object: it runs with the host gone, and a new
// key is appended while a known one changes only the first record of it.
TEST_F(OffersTest, ReceivedTierUpdateRunsWithoutItsHostAndChangesTheFirstOfItsKey) {
  TestFrame load(kPlayerRechargeLoad);
  load.I32(2).I32(0).I32(4).I32(11).I32(1).I32(0).I32(4).I32(11).I32(1);
  Deliver(load);
  Object::DestroyImmediate(&mHost->gameObject());
  Deliver(TestFrame(kPlayerRechargeUpdate).I32(0).I32(4).I32(11).I32(3));
  Deliver(TestFrame(kPlayerRechargeUpdate).I32(0).I32(5).I32(11).I32(1));
  const auto& held = LocalPlayer::playerCumulativeRecharge();
  ASSERT_EQ(held.size(), 3u);
  EXPECT_EQ(held[0].mRepeat, 3);
  EXPECT_EQ(held[1].mRepeat, 1);
  EXPECT_EQ(held[2].mPeriod, 5);
}

// ---- convene

TEST_F(OffersTest, ConveneRewardsFollowTheShownRarityAndARepeatedRarityIsSkipped) {
  ConveneRewardTable().Load("1 10 3 0\n2 20 5 0\n", false);  // the rows' rarity is not read
  bool open = false;
  OfferLinks::eventState.isConveneAvailable = [&] { return open; };
  LogCapture log;
  Deliver(TestFrame(kConveneLoad).I32(3).I32(5).I32(12).I32(4).I32(30).I32(5).I32(99));
  EXPECT_TRUE(log.Contains("ConveneLoad: hero rarity 5 repeated; the repeat is skipped"));
  ASSERT_EQ(LocalPlayer::convenes().size(), 2u);
  EXPECT_EQ(LocalPlayer::convenes().at(5).mPawnTotal, 12) << "the first total stays";
  EXPECT_TRUE(mWorld.connected());

  EXPECT_FALSE(LocalPlayer::anyConveneCanReceive()) << "the event is closed";
  open = true;
  EXPECT_TRUE(LocalPlayer::anyConveneCanReceive()) << "row 1 reached by 12";
  Deliver(TestFrame(kPlayerConveneLoad).I32(1).I32(1));
  EXPECT_FALSE(LocalPlayer::anyConveneCanReceive()) << "row 2 needs 20";
  OfferLinks::convenePawnRarity = 4;
  EXPECT_TRUE(LocalPlayer::anyConveneCanReceive()) << "rarity 4 has 30";
  const std::vector<uint8_t> received = Body(TestFrame(0).I32(2));  // the events hub's reply tail
  NetReader reader(received);
  LocalPlayer::HandlePlayerConveneUpdate(reader);
  EXPECT_FALSE(LocalPlayer::anyConveneCanReceive());
  OfferLinks::convenePawnRarity = 6;
  EXPECT_FALSE(LocalPlayer::anyConveneCanReceive()) << "no total of rarity 6";
}

// ---- early adopter

TEST_F(OffersTest, EarlyAdopterClaimsATierOrAQuestOrDefersToTheEarlyStageQuests) {
  // Quests 101 and 102, the separator, tiers 1 to 3 at 10, 20 and 30 points.
  EventEarlyAdopterTable().Load(
      "101 1 5\n102 1 5\n0\n1 10 0 0 0 0 0 0 0 0 0 0 0 0\n2 20 0 0 0 0 0 0 0 0 0 0 0 0\n"
      "3 30 0 0 0 0 0 0 0 0 0 0 0 0\n",
      false);
  QuestTable().Load("102 0 0 0 0 0 4 n d 0 0 0 0 0 0 0 0 0 0 0 0\n", false);
  DataStructure::EventEarlyAdopterInstance adopter;
  adopter.mPoints = 15;
  adopter.mStatus = {1, 0, 0};
  std::map<int32_t, QuestTable::QuestProgress> quests;
  OfferLinks::eventState.isEarlyAdopterAvailable = [] { return true; };
  OfferLinks::eventState.earlyAdopter = [&] { return &adopter; };
  OfferLinks::eventState.GetQuest = [&](int32_t kind) -> std::optional<QuestTable::QuestProgress> {
    const auto it = quests.find(kind);
    return it == quests.end() ? std::nullopt : std::optional(it->second);
  };
  EXPECT_FALSE(LocalPlayer::anyEarlyAdopterCanReceive()) << "tier 1 taken, tier 2 needs 20";
  adopter.mPoints = 20;
  EXPECT_TRUE(LocalPlayer::anyEarlyAdopterCanReceive());
  adopter.mStatus = {1, 1, 0};
  quests[101] = {9, QuestStatusFlags::None};  // no quest row: passed over
  quests[102] = {4, QuestStatusFlags::RewardAccepted};
  EXPECT_FALSE(LocalPlayer::anyEarlyAdopterCanReceive());
  quests[102] = {4, QuestStatusFlags::None};
  EXPECT_TRUE(LocalPlayer::anyEarlyAdopterCanReceive());

  // An account made after the early-stage quests began follows that event's own check.
  LocalPlayerTestAccess::account().mCreateTime = 50;
  SetConfiguration({{kEarlyStageQuestBegin, 40}});
  EXPECT_FALSE(LocalPlayer::anyEarlyAdopterCanReceive()) << "that check is not installed";
  OfferLinks::eventState.CanAcceptEarlyStageQuestReward = [] { return true; };
  quests.clear();
  EXPECT_TRUE(LocalPlayer::anyEarlyAdopterCanReceive());
  OfferLinks::eventState.isEarlyAdopterAvailable = [] { return false; };
  EXPECT_FALSE(LocalPlayer::anyEarlyAdopterCanReceive());
}

// ---- purchase records

// Offers reset at the end of the service day, of its week (weekday 0 is the last day)
// or of its month by the server's calendar (UTC+8); a day that has ended before the
// calendar moved on gives a negative span.
TEST_F(OffersTest, PeriodResetsCountTheRestOfTheServiceDayWeekAndMonth) {
  const auto at = [](int64_t now, int64_t dayEnd, int16_t weekDay, int16_t monthDay) {
    ServerReplication::RecordServerTime(now);
    const std::vector<uint8_t> body = Body(TestFrame(0).I32(9).I64(dayEnd).I32(2).I32(1).I16(weekDay).I16(monthDay));
    NetReader reader(body);
    ServerReplication().HandleServiceEssentialReplicate(reader);
  };
  constexpr int64_t kHalfDay = 12 * 3600, kDay = 86400;
  constexpr int64_t kJan31 = 1801368000;  // 2027-01-31 12:00 at UTC+8
  constexpr int64_t kApr30 = 1809057600, kApr29 = 1808971200;
  const struct {
    int64_t now;
    int16_t weekDay, monthDay;
    PeriodicalBundleSubType type;
    int64_t seconds;
  } cases[] = {
      {kJan31, 0, 31, Daily::Daily, kHalfDay},
      {kJan31, 0, 31, Daily::Weekly, kHalfDay},
      {kJan31, 1, 31, Daily::Weekly, kHalfDay + 6 * kDay},
      {kJan31, 3, 31, Daily::Monthly, kHalfDay},
      {kApr30, 3, 30, Daily::Monthly, kHalfDay},
      {kApr29, 3, 29, Daily::Monthly, kHalfDay + kDay},
  };
  for (const auto& c : cases) {
    at(c.now, c.now + kHalfDay, c.weekDay, c.monthDay);
    EXPECT_EQ(LocalPlayer::SecondsToPeriodReset(c.type), c.seconds) << c.now << " weekday " << c.weekDay;
  }
  at(kJan31, kJan31 - 5, 1, 31);
  EXPECT_EQ(LocalPlayer::SecondsToPeriodReset(Daily::Daily), -5);
}

// Limits count per period of service: a record of an earlier day, week or month leaves
// the full limit, and a new day of service opens a daily offer taken up to its limit.
TEST_F(OffersTest, PeriodLimitedPurchasesCountByTheServersDayWeekAndMonthOfService) {
  const auto calendar = [](int32_t day, int32_t week, int32_t month) {
    const std::vector<uint8_t> body = Body(TestFrame(0).I32(day).I64(0).I32(week).I32(month).I16(0).I16(1));
    NetReader reader(body);
    ServerReplication().HandleServiceEssentialReplicate(reader);
  };
  calendar(200, 30, 7);
  TestFrame load(kPlayerOffersRecordLoad);
  load.I16(3);
  AddRecharge(load, "daily", 2, 199);
  AddRecharge(load, "weekly", 1, 30);
  AddRecharge(load, "monthly", 4, 7);
  Deliver(load);
  const struct {
    const char* product;
    int32_t limit;
    PeriodicalBundleSubType period;
    int32_t left;
  } cases[] = {
      {"daily", 3, Daily::Daily, 3},     {"weekly", 3, Daily::Weekly, 2}, {"monthly", 5, Daily::Monthly, 1},
      {"monthly", 5, Daily::Nothing, 5}, {"unknown", 2, Daily::Daily, 2}, {"daily", 0, Daily::Daily, 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(LocalPlayer::GetRemainingPurchaseTimes(c.product, c.limit, c.period), c.left) << c.product;

  // A free daily offer with limit 1, taken today, opens again on the next day of service.
  PeriodicalBundleTable().Load("1 1 0 0 1 0.0 n free_d 0 0\n2 1 0 0 0 0.0 n never 0 0\n", false);
  Deliver(AddRecharge(TestFrame(kPlayerOffersRecordUpdate), "free_d", 1, 200));
  EXPECT_FALSE(LocalPlayer::CanBuyAnyFreeBundle(Daily::Daily)) << "taken today; a limit of 0 is never open";
  calendar(201, 30, 7);
  EXPECT_TRUE(LocalPlayer::CanBuyAnyFreeBundle(Daily::Daily));
  EXPECT_EQ(LocalPlayer::GetRemainingPurchaseTimes("daily", 3, Daily::Daily), 3);
  EXPECT_FALSE(LocalPlayer::CanBuyAnyFreeBundle(Daily::Weekly)) << "no free weekly offer";
}

// A second load leaves duplicates whose first answers; an update reaches every copy.
TEST_F(OffersTest, RecordsAppendOnLoadAndAnUpdateReachesEveryCopyOfItsProduct) {
  for (int i = 0; i < 2; ++i) {
    TestFrame load(kPlayerOffersRecordLoad);
    load.I16(1);
    AddRecharge(load, "gem", i, 10 + i);
    Deliver(load);
  }
  ASSERT_EQ(LocalPlayer::rechargeRecords().size(), 2u);
  EXPECT_EQ(LocalPlayer::GetRechargeRecord("gem")->mPeriod, 10);
  EXPECT_TRUE(LocalPlayer::HasRechargeRecordOfProduct("gem")) << "the second copy has repeat 1";
  EXPECT_TRUE(LocalPlayer::CanBuyOneTimeBundle("gem")) << "the first copy answers";
  EXPECT_EQ(LocalPlayer::GetRechargeRecord("Gem"), nullptr) << "exact text";

  Deliver(AddRecharge(TestFrame(kPlayerOffersRecordUpdate), "gem", 5, 12));
  Deliver(AddRecharge(TestFrame(kPlayerOffersRecordUpdate), "new", 1, 1));
  ASSERT_EQ(LocalPlayer::rechargeRecords().size(), 3u);
  for (int i = 0; i < 2; ++i) EXPECT_EQ(LocalPlayer::rechargeRecords()[i].mRepeat, 5);
  EXPECT_FALSE(LocalPlayer::CanBuyOneTimeBundle("gem"));

  // A count that overruns the body, and a zero count, store nothing.
  TestFrame cut(kPlayerOffersRecordLoad);
  cut.I16(2);
  AddRecharge(cut, "cut", 1, 1);
  EXPECT_TRUE(Rejects(*mHost, &LocalPlayer::HandleRechargeRecordLoad, cut));
  Deliver(TestFrame(kPlayerOffersRecordLoad).I16(0));
  EXPECT_EQ(LocalPlayer::rechargeRecords().size(), 3u);
}

TEST_F(OffersTest, CashPacketsAndDisparityBundlesReadTheRecordsThroughTheShop) {
  PeriodicalBundleTable().Load("1 1 0 0 1 0.0 n free_p 0 0\n2 2 1 0 1 0.0 n cash_p 0 0\n", false);
  EXPECT_TRUE(LocalPlayer::isFinishedRechargeDisparityBundle()) << "no disparity bundles";
  EXPECT_FALSE(LocalPlayer::HasRechargeAnyCashPacket());

  TestFrame load(kPlayerOffersRecordLoad);
  load.I16(2);
  AddRecharge(load, "free_p", 1, 1);
  AddRecharge(load, "unlisted", 1, 1);
  Deliver(load);
  EXPECT_FALSE(LocalPlayer::HasRechargeAnyCashPacket()) << "a free periodical bundle and an unknown product";
  Deliver(AddRecharge(TestFrame(kPlayerOffersRecordUpdate), "cash_p", 1, 1));
  EXPECT_TRUE(LocalPlayer::HasRechargeAnyCashPacket());
  LocalPlayer::Clear();
  LocalPlayerTestAccess::account().mMoneyPurchaseTotal = 1;
  EXPECT_TRUE(LocalPlayer::HasRechargeAnyCashPacket());

  ShopItem("d1", 6, ShopType::DisparityBundle);
  ShopItem("d2", 30, ShopType::DisparityBundle);
  Deliver(AddRecharge(TestFrame(kPlayerOffersRecordUpdate), "d1", 1, 0));
  EXPECT_FALSE(LocalPlayer::isFinishedRechargeDisparityBundle());
  Deliver(AddRecharge(TestFrame(kPlayerOffersRecordUpdate), "d2", 0, 0));
  EXPECT_FALSE(LocalPlayer::isFinishedRechargeDisparityBundle()) << "repeat 0";
  Deliver(AddRecharge(TestFrame(kPlayerOffersRecordUpdate), "d2", 1, 0));
  EXPECT_TRUE(LocalPlayer::isFinishedRechargeDisparityBundle());
}

// The reply to a free offer's claim shows its items and redraws the open offer screens;
// one that promises more items than it carries shows nothing.
TEST_F(OffersTest, FreeOfferReplyShowsItsItemsAndRedrawsTheOpenOfferScreens) {
  Localization::Load("realm_obtainable_common_title=Obtained");
  std::vector<std::string> told;
  OfferLinks::showLoot = [&](const std::string& title, const std::vector<MerchInfo>& items) {
    told.push_back(title + " " + std::to_string(items.size()) +
                   (items.empty() ? "" : " " + std::to_string(items[0].mData0)));
  };
  OfferLinks::newEventsRecharge.RefreshPreferentialBundle = [&] { told.push_back("preferential"); };
  EXPECT_TRUE(
      Rejects(*mHost, &LocalPlayer::HandlePurchaseBundle, TestFrame(kPurchaseBundle).I32(2).I32(1).I32(2).I32(3)));
  EXPECT_TRUE(told.empty());
  Deliver(TestFrame(kPurchaseBundle).I32(1).I32(1).I32(2).I32(300));
  Deliver(TestFrame(kPurchaseBundle).I32(0));
  EXPECT_EQ(told, (std::vector<std::string>{"Obtained 1 2", "preferential", "Obtained 0", "preferential"}));
}

// ---- first recharge

TEST_F(OffersTest, FirstRechargeIsFinishedAtARechargeOf100WithBothTiersAtThree) {
  const struct {
    int32_t amount;
    std::array<int32_t, 2> status;
    bool complete;
    bool finished;
  } cases[] = {
      {99, {3, 3}, true, false},
      {100, {3, 2}, false, false},
      {100, {3, 3}, true, true},
      {500, {4, 3}, false, true},
  };
  for (const auto& c : cases) {
    LocalPlayerTestAccess::account().mRechargeAmount = c.amount;
    Deliver(TestFrame(kFirstRecharge).I32(c.status[0]).I32(c.status[1]));
    EXPECT_EQ(LocalPlayer::firstRechargeKindStatus(), c.status);
    EXPECT_EQ(LocalPlayer::IsFirstChargeComplete(), c.complete) << c.amount;
    EXPECT_EQ(LocalPlayer::isFinishedFirstRecharge(), c.finished) << c.amount;
  }
}

// While open, the first-recharge screen hears the statuses and redraws; once it closes,
// or its object goes away, the account's own handler takes the message again.
TEST_F(OffersTest, FirstRechargeScreenTakesTheStatusMessageUntilItCloses) {
  int refreshed = 0;
  GameObject* screen = GameObject::Create("UISystemFirstRecharge");
  LocalPlayer::OpenFirstRechargeScreen(screen, [&] { ++refreshed; });
  Deliver(TestFrame(kFirstRecharge).I32(1).I32(2));
  EXPECT_EQ(refreshed, 1);
  EXPECT_EQ(LocalPlayer::firstRechargeKindStatus(), (std::array<int32_t, 2>{1, 2}));
  LocalPlayer::CloseFirstRechargeScreen();
  Deliver(TestFrame(kFirstRecharge).I32(3).I32(2));
  EXPECT_EQ(refreshed, 1);
  EXPECT_EQ(LocalPlayer::firstRechargeKindStatus(), (std::array<int32_t, 2>{3, 2}));

  LocalPlayer::OpenFirstRechargeScreen(screen, [&] { ++refreshed; });
  Object::DestroyImmediate(screen);
  Deliver(TestFrame(kFirstRecharge).I32(3).I32(3));
  EXPECT_EQ(refreshed, 1);
  EXPECT_TRUE(LocalPlayer::IsFirstChargeComplete());
  LocalPlayer::CloseFirstRechargeScreen();
  EXPECT_TRUE(mWorld.HasHandler(PlayerMessage::FirstRechargeStatusLoad));

  EXPECT_TRUE(Rejects(*mHost, &LocalPlayer::HandleFirstRechargeRecordLoad, TestFrame(kFirstRecharge).I32(1)));
  EXPECT_TRUE(LocalPlayer::IsFirstChargeComplete()) << "a short message stores neither status";
}

}  // namespace
