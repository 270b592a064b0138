// The event cache: the daily quest refresh asked once per day of service and never
// again while pending, the event records as their messages bring them, the event
// windows and the checks of what can be collected.
#include "state/LocalEvents.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CacheFixture.h"
#include "LocalPlayerTestAccess.h"
#include "core/Events.h"
#include "model/FestivalBundleInfo.h"
#include "model/FestivalEventInfo.h"
#include "net/Timelines.h"
#include "state/LocalCompendium.h"
#include "state/LocalQuests.h"
#include "state/StateComponents.h"
#include "tables/EventEarlyAdopterTable.h"
#include "tables/FestivalDailyLoginTable.h"
#include "tables/FestivalEventTable.h"
#include "tables/NewComerLoginRewardTable.h"
#include "tables/QuestTable.h"
#include "tables/UnlockableFeatureTable.h"

namespace {

constexpr uint16_t kEventLoad = 144, kEarlyAdopterUpdate = 145, kRoyalSupplyUpdate = 148, kDailyRefresh = 151;
constexpr uint16_t kQuestLoad = 138, kQuestUpdate = 139, kTimeline = 165;
const std::string kRefreshRequest = "04009700";
// Byte offsets of the player module's values in the server configuration.
constexpr std::size_t kPowerLevelingDuration = 2, kEarlyStageQuestBeginTime = 10, kConveneDuration = 30;
constexpr int64_t kEventsNow = 1'700'000'000;

class LocalEventsTest : public CacheFixture {
 protected:
  void SetUp() override {
    CacheFixture::SetUp();
    LocalEvents::Clear();
    LocalQuests::Clear();
    mQuests = Wake<LocalQuests>();
    mEvents = Wake<LocalEvents>();
    SetServerTime(kEventsNow);
    SetDayOfService(100);
  }
  void TearDown() override {
    LocalEvents::SetEarlyStageQuestRewardCheck(nullptr);
    LocalEvents::Clear();
    LocalQuests::Clear();
    Timelines::Clear();
    NewComerLoginRewardTable::Clear();
    EventEarlyAdopterTable::Clear();
    FestivalEventTable::Clear();
    FestivalDailyLoginTable::Clear();
    UnlockableFeatureTable::Clear();
    QuestTable::Clear();
    CacheFixture::TearDown();
  }
  // The account and its quests arrive: the refresh may go out from the next frame.
  void LoadAccount() {
    LocalPlayer::SetLoaded();
    Deliver(TestFrame(kQuestLoad).I16(0));
  }
  std::vector<std::string> RefreshesAfterAFrame() {
    Step();
    return SentUntilQuiet();
  }
  static DataStructure::AccountInfo& Account() { return LocalPlayerTestAccess::account(); }

  LocalQuests* mQuests = nullptr;
  LocalEvents* mEvents = nullptr;
};

using Sent = std::vector<std::string>;

TEST_F(LocalEventsTest, TheDailyRefreshGoesOutOncePerDayOfServiceAndNeverWhilePending) {
  EXPECT_EQ(RefreshesAfterAFrame(), Sent{});  // nothing loaded
  LocalPlayer::SetLoaded();
  EXPECT_EQ(RefreshesAfterAFrame(), Sent{});  // the quests are not loaded yet
  Deliver(TestFrame(kQuestLoad).I16(0));
  EXPECT_EQ(RefreshesAfterAFrame(), Sent{kRefreshRequest});
  EXPECT_TRUE(LocalEvents::dailyQuestRefreshing());

  // The day changes while the request is pending: nothing more until the reply, which
  // records the new day.
  SetDayOfService(101);
  Step(5);
  EXPECT_EQ(SentUntilQuiet(), Sent{});
  Deliver(TestFrame(kDailyRefresh));
  EXPECT_FALSE(LocalEvents::dailyQuestRefreshing());
  EXPECT_EQ(mEvents->lastCheckedDayOfService(), 101);
  EXPECT_EQ(RefreshesAfterAFrame(), Sent{});

  SetDayOfService(102);
  EXPECT_EQ(RefreshesAfterAFrame(), Sent{kRefreshRequest});
  Deliver(TestFrame(kDailyRefresh));

  // A reply nobody asked for still settles the day.
  SetDayOfService(103);
  Deliver(TestFrame(kDailyRefresh));
  EXPECT_EQ(RefreshesAfterAFrame(), Sent{});

  // Logout forgets the day: the next account asks again the same day, once loaded.
  Events::Invoke(EventEnum::Logout);
  LocalPlayer::Clear();
  EXPECT_EQ(RefreshesAfterAFrame(), Sent{});
  LoadAccount();
  EXPECT_EQ(RefreshesAfterAFrame(), Sent{kRefreshRequest});
}

// The logout's clear of every account cache reaches the quest, event and compendium
// caches: nothing of the first account is left and its refresh day is forgotten.
TEST_F(LocalEventsTest, ClearingTheAccountCachesEmptiesQuestsEventsAndCompendium) {
  (void)Wake<LocalCompendium>();
  LoadAccount();
  Deliver(TestFrame(kQuestUpdate).I32(1).I32(1).I16(0));
  Deliver(TestFrame(kEarlyAdopterUpdate).I32(60).I16(0).I16(0).I16(0));
  Deliver(TestFrame(157).I16(1).I32(7).I16(1).I16(0).I32(0).I32(1));
  EXPECT_EQ(RefreshesAfterAFrame(), Sent{kRefreshRequest});
  Deliver(TestFrame(kDailyRefresh));

  ClearAccountCaches();
  EXPECT_FALSE(LocalQuests::loaded());
  EXPECT_EQ(LocalQuests::GetQuest(1), nullptr);
  EXPECT_EQ(LocalEvents::earlyAdopter().mPoints, 0);
  EXPECT_TRUE(LocalCompendium::GetAll().empty());
  LoadAccount();
  EXPECT_EQ(RefreshesAfterAFrame(), Sent{kRefreshRequest});  // the same day, another account
}

TEST_F(LocalEventsTest, EventRecordsArriveWholeOrNotAtAll) {
  // Flags 0 and 1: no early-adopter record; the royal supply follows the second flag.
  Deliver(TestFrame(kEventLoad).I16(0).I16(1).I16(3).I16(4).I32(7).I32(8));
  EXPECT_EQ(LocalEvents::earlyAdopter().mPoints, 0);
  EXPECT_EQ(LocalEvents::royalSupply().mSupplyCount, (std::array<int16_t, 2>{3, 4}));
  EXPECT_EQ(LocalEvents::royalSupply().mSupplyPeriod, (std::array<int32_t, 2>{7, 8}));

  Deliver(TestFrame(kEventLoad).I16(1).I32(50).I16(1).I16(0).I16(2).I16(0));  // royal supply absent: kept
  EXPECT_EQ(LocalEvents::earlyAdopter().mPoints, 50);
  EXPECT_EQ(LocalEvents::earlyAdopter().mStatus, (std::array<int16_t, 3>{1, 0, 2}));
  EXPECT_EQ(LocalEvents::royalSupply().mSupplyCount[0], 3);

  // A second record cut short: the first one read is not stored either.
  EXPECT_TRUE(Rejects(*mEvents, &LocalEvents::HandleEventLoad,
                      TestFrame(kEventLoad).I16(1).I32(90).I16(0).I16(0).I16(0).I16(1).I16(5)));
  EXPECT_EQ(LocalEvents::earlyAdopter().mPoints, 50);
  EXPECT_TRUE(Rejects(*mEvents, &LocalEvents::HandleEventRoyalSupplyUpdate, TestFrame(kRoyalSupplyUpdate).I16(9)));
  EXPECT_EQ(LocalEvents::royalSupply().mSupplyCount[0], 3);

  Deliver(TestFrame(kEarlyAdopterUpdate).I32(60).I16(0).I16(0).I16(0));
  Deliver(TestFrame(kRoyalSupplyUpdate).I16(1).I16(1).I32(2).I32(2));
  EXPECT_EQ(LocalEvents::earlyAdopter().mPoints, 60);
  EXPECT_EQ(LocalEvents::royalSupply().mSupplyPeriod[1], 2);

  Events::Invoke(EventEnum::Logout);
  EXPECT_EQ(LocalEvents::earlyAdopter().mPoints, 0);
  EXPECT_EQ(LocalEvents::royalSupply().mSupplyCount[0], 0);
}

TEST_F(LocalEventsTest, TheNewcomerPeriodEndsWithTheLastRowUnlessItWasClaimedToday) {
  std::string rows;
  for (int day = 1; day <= 7; ++day) rows += std::to_string(day) + " 1 0 100\n";
  NewComerLoginRewardTable().Load(rows, false);
  struct Case {
    int32_t claims;
    int32_t lastClaimDay;
    bool inPeriod;
    bool bonus;
  };
  for (const Case c : {Case{6, 99, true, true}, Case{6, 100, true, false}, Case{7, 100, true, false},
                       Case{7, 99, false, false}, Case{8, 100, false, false}}) {
    Account().mDailyLoginClaimCount = c.claims;
    Account().mDailyLoginLastClaimDay = c.lastClaimDay;
    EXPECT_EQ(LocalEvents::isInNewcomerPeriod(), c.inPeriod) << c.claims << " claims, last " << c.lastClaimDay;
    EXPECT_EQ(LocalEvents::NewComerLoginBonusAny(), c.bonus) << c.claims << " claims, last " << c.lastClaimDay;
  }
  Account().mCycleLoginLastClaimDay = 100;
  EXPECT_FALSE(LocalEvents::isDailyLoginCanAccive());
  Account().mCycleLoginLastClaimDay = 99;
  EXPECT_TRUE(LocalEvents::isDailyLoginCanAccive());
}

TEST_F(LocalEventsTest, WindowsRunFromTheirStartForTheirDuration) {
  SetConfiguration({{kPowerLevelingDuration, 600}, {kConveneDuration, 300}});
  Account().mCreateTime = kEventsNow - 599;
  EXPECT_TRUE(LocalEvents::isEarlyAdopterAvailable());
  Account().mCreateTime = kEventsNow - 600;
  EXPECT_FALSE(LocalEvents::isEarlyAdopterAvailable());

  Account().mLevel = 20;
  Account().mConveneStartTime = kEventsNow - 299;
  EXPECT_FALSE(LocalEvents::isConveneAvailable());  // no unlock row
  UnlockableFeatureTable().Load("21 0 1 20\n", false);
  EXPECT_TRUE(LocalEvents::isConveneAvailable());
  Account().mLevel = 19;
  EXPECT_FALSE(LocalEvents::isConveneAvailable());
  Account().mLevel = 20;
  Account().mConveneStartTime = kEventsNow - 300;
  EXPECT_FALSE(LocalEvents::isConveneAvailable());

  auto festival = std::make_shared<DataStructure::FestivalEventInfo>();
  festival->mSeasonID = 5;
  festival->mStartTimeStamp = kEventsNow - 10;
  festival->mEndedTimeStamp = kEventsNow;
  LocalPlayerTestAccess::festivalEvent() = festival;
  EXPECT_TRUE(LocalEvents::isFestivalEventSeason());  // both ends included
  festival->mStartTimeStamp = kEventsNow;
  EXPECT_TRUE(LocalEvents::isFestivalEventSeason());
  festival->mEndedTimeStamp = kEventsNow - 1;
  EXPECT_FALSE(LocalEvents::isFestivalEventSeason());
  festival->mEndedTimeStamp = kEventsNow;
  festival->mSeasonID = 0;
  EXPECT_FALSE(LocalEvents::isFestivalEventSeason());
}

TEST_F(LocalEventsTest, TheRoyalSupplyCanBeCollectedInItsWindowForAnOutdatedOrEmptySlot) {
  Timelines* timelines = Wake<Timelines>();
  Deliver(TestFrame(kRoyalSupplyUpdate).I16(1).I16(2).I32(4).I32(4));
  EXPECT_FALSE(LocalEvents::EventRoyalSupplyAny());  // no time-line
  const auto replicate = [&](int64_t start, int64_t end) {
    const std::vector<uint8_t> body = Body(TestFrame(kTimeline).I16(1).I16(102).I64(start).I64(end).I32(4));
    NetReader reader(body);
    timelines->HandleTimelineReplicate(reader);
  };
  replicate(kEventsNow - 1, kEventsNow);
  EXPECT_FALSE(LocalEvents::EventRoyalSupplyAny());  // both slots taken this period
  Deliver(TestFrame(kRoyalSupplyUpdate).I16(1).I16(2).I32(3).I32(4));
  EXPECT_TRUE(LocalEvents::EventRoyalSupplyAny());  // slot 0 from an earlier period
  Deliver(TestFrame(kRoyalSupplyUpdate).I16(1).I16(0).I32(4).I32(4));
  EXPECT_TRUE(LocalEvents::EventRoyalSupplyAny());  // slot 1 empty
  replicate(kEventsNow, kEventsNow + 10);
  EXPECT_FALSE(LocalEvents::EventRoyalSupplyAny());  // opens only after now
  replicate(kEventsNow - 10, kEventsNow - 1);
  EXPECT_FALSE(LocalEvents::EventRoyalSupplyAny());  // closed
}

TEST_F(LocalEventsTest, EarlyAdopterRewardsComeFromTiersAndQuestsOrFromTheEarlyStageScreen) {
  SetConfiguration({{kPowerLevelingDuration, 600}, {kEarlyStageQuestBeginTime, 1000}});
  QuestTable().Load("1001 4 0 202 1 0 3 name desc 0 0 0 0 0 0 0 0 0 0 0 0\n", false);
  EventEarlyAdopterTable().Load("1001 1 10\n0\n1 100 1 0 5 0 0 0 0 0 0 0 0 0\n2 200 1 0 5 0 0 0 0 0 0 0 0 0\n", false);
  Account().mCreateTime = 900;                        // before the early-stage quests began
  EXPECT_FALSE(LocalEvents::EventEarlyAdopterAny());  // the window closed long ago
  Account().mCreateTime = kEventsNow - 10;
  EXPECT_FALSE(LocalEvents::EventEarlyAdopterAny());  // the early-stage screen decides; none installed
  bool screenSays = true;
  LocalEvents::SetEarlyStageQuestRewardCheck([&] { return screenSays; });
  EXPECT_TRUE(LocalEvents::EventEarlyAdopterAny());

  // An account created before the early-stage quests: the tiers and quests decide.
  SetConfiguration({{kPowerLevelingDuration, 600}, {kEarlyStageQuestBeginTime, 2'000'000'000}});
  Deliver(TestFrame(kEarlyAdopterUpdate).I32(150).I16(1).I16(0).I16(0));
  EXPECT_FALSE(LocalEvents::EventEarlyAdopterAny());  // tier 1 taken, tier 2 out of reach
  Deliver(TestFrame(kEarlyAdopterUpdate).I32(200).I16(1).I16(0).I16(0));
  EXPECT_TRUE(LocalEvents::EventEarlyAdopterAny());
  Deliver(TestFrame(kEarlyAdopterUpdate).I32(200).I16(1).I16(1).I16(0));
  Deliver(TestFrame(kQuestUpdate).I32(1001).I32(3).I16(1));
  EXPECT_FALSE(LocalEvents::EventEarlyAdopterAny());  // the quest is taken too
  Deliver(TestFrame(kQuestUpdate).I32(1001).I32(3).I16(0));
  EXPECT_TRUE(LocalEvents::EventEarlyAdopterAny());
}

// Season 5: login rewards 1 and 2 (only 1 has its festival entry), quest 500, bundle 600.
TEST_F(LocalEventsTest, AFestivalHasSomethingForAnUnclaimedLoginRewardAQuestOrAReadyBundle) {
  FestivalDailyLoginTable().Load("1 5 1 1 0 5 0 0 0 0 0 0 0 0 0\n2 5 2 1 0 5 0 0 0 0 0 0 0 0 0", false);
  FestivalEventTable().Load("10 5 1 1 1 0\n11 5 2 1 500 10\n12 5 4 1 600 0", false);
  QuestTable().Load("500 4 0 202 1 0 3 name desc 0 0 0 0 0 0 0 0 0 0 0 0\n", false);
  auto festival = std::make_shared<DataStructure::FestivalEventInfo>();
  festival->mSeasonID = 5;
  festival->mStartTimeStamp = kEventsNow - 10;
  festival->mEndedTimeStamp = kEventsNow + 10;
  LocalPlayerTestAccess::festivalEvent() = festival;
  struct Case {
    int32_t lastClaimDay;
    int32_t lastClaimCount;
    bool any;
  };
  for (const Case c : {Case{100, 0, false},    // claimed today
                       Case{99, 0, true},      // reward 1 waits
                       Case{99, 1, false}}) {  // reward 2 has no festival entry
    festival->mLastCliamDay = c.lastClaimDay;
    festival->mLastCliamCount = c.lastClaimCount;
    EXPECT_EQ(LocalEvents::FestivalEventAny(), c.any) << c.lastClaimDay << " " << c.lastClaimCount;
  }

  Deliver(TestFrame(kQuestUpdate).I32(500).I32(3).I16(0));
  EXPECT_TRUE(LocalEvents::FestivalEventAny());
  Deliver(TestFrame(kQuestUpdate).I32(500).I32(3).I16(1));
  EXPECT_FALSE(LocalEvents::FestivalEventAny());

  // The first record of the bundle counts.
  auto& bundles = LocalPlayerTestAccess::festivalRecord();
  bundles = {{600, 1, 1}, {600, 1, 2}};
  EXPECT_FALSE(LocalEvents::FestivalEventAny());
  bundles = {{601, 1, 2}, {600, 1, 2}};
  EXPECT_TRUE(LocalEvents::FestivalEventAny());
  festival->mEndedTimeStamp = kEventsNow - 1;  // out of season: nothing
  EXPECT_FALSE(LocalEvents::FestivalEventAny());
  bundles.clear();
}

}  // namespace
