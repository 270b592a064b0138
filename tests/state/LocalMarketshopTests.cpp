// The market shop cache: loads replace the records and set the refresh time, purchases
// show their result and count only limited goods, and the open screens redraw after
// 0.5 s of scaled time.
#include "state/LocalMarketshop.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "CacheFixture.h"
#include "core/Events.h"
#include "core/Localization.h"
#include "core/TimerEvents.h"
#include "platform/Time.h"
#include "tables/MarketshopTable.h"

namespace {

// Sends load and purchase messages to the market shop cache and checks its records, refresh time,
// shown texts and listener notices. A message changes the records at once, while most notices wait
// for a timer that runs only when a test steps the engine. A screen counts as open while its
// listener is set, so tests open and close it by assigning the static listeners.
constexpr uint16_t kMarketshopLoad = 1121, kBuy = 1122;
// Kinds 1 and 2 are the rows loaded in SetUp; 9 must stay without a row, as it stands for an
// unknown good.
constexpr int32_t kUnlimited = 1, kLimited = 2, kNoRow = 9;

// Writes the pairs as given, duplicates included, and stamps each record 100 so that it differs
// from a purchase, which stamps 200.
TestFrame MarketshopLoadFrame(int64_t refreshTime, const std::vector<std::pair<int32_t, int32_t>>& counts) {
  TestFrame frame(kMarketshopLoad);
  frame.I64(refreshTime).I16(static_cast<int16_t>(counts.size()));
  for (const auto& [kind, count] : counts) frame.I16(0).I32(kind).I32(count).I64(100);
  return frame;
}

// A successful purchase: result 0, the kind, then a whole record. Its count is the new total, not
// an increment: 1 followed by 2 leaves 2, not 3.
TestFrame Bought(int32_t kind, int32_t count) {
  return TestFrame(kBuy).I16(0).I32(kind).I16(0).I32(kind).I32(count).I64(200);
}

using ShopNotice = std::pair<MarketshopNotice, int32_t>;

class LocalMarketshopTest : public CacheFixture {
 protected:
  void SetUp() override {
    CacheFixture::SetUp();
    MarketshopTable().Load("1 0 2 300 0 200 5 1 0 0 0\n2 0 1 50 2 200 6 1 0 0 0", false);
    Localization::Load("marketshop_msg_0=Bought\nmarketshop_msg_3=Invalid");
    LocalMarketshop::Clear();
    LocalMarketshop::messagePresenter = [this](const std::string& text) { mShown.push_back(text); };
    mCache = Wake<LocalMarketshop>();
  }
  // The listeners and the presenter capture this fixture or a test's locals, so they must be
  // dropped before those go. Clearing the timers keeps a delayed notice from firing in a later
  // test, and the time scale is restored because one test stops it.
  void TearDown() override {
    LocalMarketshop::Clear();
    LocalMarketshop::screenListener = nullptr;
    LocalMarketshop::festivalShopListener = nullptr;
    LocalMarketshop::messagePresenter = nullptr;
    TimerEvents::Clear();
    MarketshopTable::Clear();
    Localization::Load("");
    Time::SetTimeScale(1.0f);
    CacheFixture::TearDown();
  }
  void OpenScreen() {
    LocalMarketshop::screenListener = [this](MarketshopNotice n, int32_t kind) { mNotices.emplace_back(n, kind); };
  }
  void Step(float seconds) { mEngine.Step(seconds); }

  LocalMarketshop* mCache = nullptr;
  std::vector<std::string> mShown;
  std::vector<ShopNotice> mNotices;
};

TEST_F(LocalMarketshopTest, LoadReplacesTheRecordsAndTheScreenRedrawsHalfASecondLater) {
  Deliver(MarketshopLoadFrame(1000, {{kLimited, 1}, {kLimited, 5}}));
  Deliver(MarketshopLoadFrame(5000, {{kLimited, 2}}));
  // The first load brought two records of one kind; the second replaces both instead of merging.
  ASSERT_EQ(LocalMarketshop::records().size(), 1u);
  EXPECT_EQ(LocalMarketshop::GetCount(kLimited), 2);
  EXPECT_EQ(LocalMarketshop::GetCount(kUnlimited), 0);
  // The time from the message is held 60 later: 5000 becomes 5060, and 6000 below becomes 6060.
  EXPECT_EQ(LocalMarketshop::nextUpdateTime(), 5060);

  OpenScreen();
  LocalMarketshop::loading(true);
  Deliver(MarketshopLoadFrame(6000, {}));
  EXPECT_FALSE(LocalMarketshop::loading());
  EXPECT_TRUE(mNotices.empty());
  Time::SetTimeScale(0.0f);
  Step(1.0f);
  EXPECT_TRUE(mNotices.empty()) << "scaled time stands still";
  Time::SetTimeScale(1.0f);
  // The stopped second added nothing, so two quarter steps are needed. 0.25 is exact in binary, so
  // they add up to exactly 0.5.
  Step(0.25f);
  EXPECT_TRUE(mNotices.empty());
  Step(0.25f);
  EXPECT_EQ(mNotices, (std::vector<ShopNotice>{{MarketshopNotice::GoodsLoaded, 0}}));

  // A load cut short leaves the records, the time and the flag as they were.
  LocalMarketshop::loading(true);
  // The time 9000 can be read in full, but the first of two records breaks off. Nothing may be
  // applied until the whole message is read, so 6060 stays.
  EXPECT_TRUE(
      Rejects(*mCache, &LocalMarketshop::HandleMarketshopLoad, TestFrame(kMarketshopLoad).I64(9000).I16(2).I16(0)));
  EXPECT_EQ(LocalMarketshop::nextUpdateTime(), 6060);
  EXPECT_TRUE(LocalMarketshop::loading());
}

TEST_F(LocalMarketshopTest, PurchasesShowTheirResultAndCountOnlyLimitedGoods) {
  // A failed purchase ends after its result code, which selects the text: 3 shows
  // marketshop_msg_3.
  Deliver(TestFrame(kBuy).I16(3));
  EXPECT_EQ(mShown, std::vector<std::string>{"Invalid"});
  EXPECT_TRUE(LocalMarketshop::records().empty());

  Deliver(TestFrame(kBuy).I16(0).I32(kUnlimited));  // no record follows
  Deliver(TestFrame(kBuy).I16(0).I32(kNoRow));      // unknown good: nothing at all
  Deliver(Bought(kLimited, 1));                     // never bought before: appended
  Deliver(Bought(kLimited, 2));                     // then counted in place
  // One "Bought" is for the unlimited good and two for the limited one; the unknown kind adds
  // none.
  EXPECT_EQ(mShown, (std::vector<std::string>{"Invalid", "Bought", "Bought", "Bought"}));
  ASSERT_EQ(LocalMarketshop::records().size(), 1u);
  EXPECT_EQ(LocalMarketshop::GetCount(kLimited), 2);
  EXPECT_EQ(LocalMarketshop::GetRecord(kLimited)->mTimeStamp, 200);

  mShown.clear();
  // The record breaks off after its first field. The empty list below shows that the success text
  // also waits for a complete record.
  EXPECT_TRUE(Rejects(*mCache, &LocalMarketshop::HandleMarketshopBuy, TestFrame(kBuy).I16(0).I32(kLimited).I16(0)));
  EXPECT_EQ(LocalMarketshop::GetCount(kLimited), 2);
  EXPECT_TRUE(mShown.empty());
}

TEST_F(LocalMarketshopTest, OpenScreensHearOfAPurchaseAtOnceAndAgainAfterTheDelay) {
  std::vector<int32_t> festival;
  LocalMarketshop::festivalShopListener = [&festival](int32_t kind) { festival.push_back(kind); };
  OpenScreen();
  Deliver(Bought(kLimited, 1));
  Deliver(Bought(kLimited, 2));
  Deliver(Bought(kUnlimited, 0).I16(0));  // an unlimited good: no record is read
  // Only the first limited purchase appends a record and is told at once; the second updates it in
  // place and the unlimited one keeps none.
  EXPECT_EQ(mNotices, (std::vector<ShopNotice>{{MarketshopNotice::RecordAdded, kLimited}}));
  Step(0.5f);
  // Each purchase schedules its own delayed notice, so the two of the same kind are not merged.
  EXPECT_EQ(mNotices, (std::vector<ShopNotice>{{MarketshopNotice::RecordAdded, kLimited},
                                               {MarketshopNotice::GoodsChanged, kLimited},
                                               {MarketshopNotice::GoodsChanged, kLimited},
                                               {MarketshopNotice::GoodsChanged, kUnlimited}}));
  EXPECT_EQ(festival, (std::vector<int32_t>{kLimited, kLimited, kUnlimited}));

  // A screen that closes before the delay is not told; nothing is scheduled for one
  // that was closed when the message arrived.
  mNotices.clear();
  festival.clear();
  Deliver(Bought(kLimited, 3));
  LocalMarketshop::screenListener = nullptr;
  LocalMarketshop::festivalShopListener = nullptr;
  // The delay runs out with both listeners gone, so this purchase's notices are dropped rather
  // than kept for the next screen.
  Step(0.5f);
  // Here the screen is closed on arrival and open again before the delay ends, yet it hears
  // nothing: whether to schedule is decided when the message comes in.
  Deliver(Bought(kLimited, 4));
  OpenScreen();
  LocalMarketshop::festivalShopListener = [&festival](int32_t kind) { festival.push_back(kind); };
  Step(0.5f);
  EXPECT_TRUE(mNotices.empty());
  EXPECT_TRUE(festival.empty());

  Events::Invoke(EventEnum::Logout);
  EXPECT_TRUE(LocalMarketshop::records().empty());
  EXPECT_EQ(LocalMarketshop::nextUpdateTime(), 0);
}

}  // namespace
