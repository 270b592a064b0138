// The challenge tower state: the record a 5018 brings, the open days and their texts from
// the world configuration's tower setup, the victory limit, and the daily timeline check
// that asks the server to roll the day over.
#include "state/ChallengeTowerSystem.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "CacheFixture.h"
#include "core/Events.h"
#include "core/Localization.h"

namespace {

constexpr uint16_t kTowerDataLoad = 5018;
const std::string kTimelineRequest = "04009b13";
constexpr int64_t kTowerNow = 1'800'000'000;

using TowerRow = std::array<int16_t, 3>;
using TowerSent = std::vector<std::string>;

class ChallengeTowerSystemTest : public CacheFixture {
 protected:
  void SetUp() override {
    CacheFixture::SetUp();
    Localization::Load(
        "challenge_tower_open_weekdays=Open on {0}\n"
        "challenge_tower_victory_limit_tips=Left {0}/{1}\n");
    mTower = Wake<ChallengeTowerSystem>();
    SetServerTime(kTowerNow);
  }
  void TearDown() override {
    ChallengeTowerSystem::Clear();
    Localization::Load("");
    CacheFixture::TearDown();
  }

  // The tower setup with these rows (the others -1), as the world configuration brings it.
  static void SetTowerSetup(int16_t unlockFloor, int16_t victoriesLimit, const std::array<TowerRow, 5>& rows) {
    // The tower setup closes the configuration: three i16 values, then 5 rows of 3.
    const std::size_t kTowerSetup = kConfigurationSize - 36;
    std::vector<uint8_t> body(kConfigurationSize, 0);
    const auto put = [&body](std::size_t at, int16_t value) {
      body[at] = static_cast<uint8_t>(value & 0xFF);
      body[at + 1] = static_cast<uint8_t>((static_cast<uint16_t>(value) >> 8) & 0xFF);
    };
    put(kTowerSetup, unlockFloor);
    put(kTowerSetup + 4, victoriesLimit);
    for (std::size_t kind = 0; kind < 5; ++kind)
      for (std::size_t i = 0; i < 3; ++i) put(kTowerSetup + 6 + 2 * (3 * kind + i), rows[kind][i]);
    NetReader reader(body);
    ServerReplication().HandleServerConfigurationLoad(reader);
  }
  static void SetWeekDay(int16_t day) {
    const std::vector<uint8_t> body = Body(TestFrame(0).I32(1).I64(0).I32(0).I32(0).I16(day).I16(1));
    NetReader reader(body);
    ServerReplication().HandleServiceEssentialReplicate(reader);
  }
  void DeliverTowerData(const std::array<int32_t, 5>& floors, int64_t timeline, const std::array<int32_t, 5>& counts) {
    TestFrame frame(kTowerDataLoad);
    for (const int32_t floor : floors) frame.I32(floor);
    frame.I64(timeline);
    for (const int32_t count : counts) frame.I32(count);
    Deliver(frame);
  }
  // One step of the given scaled length, then what went out.
  TowerSent StepSeconds(float seconds) {
    mEngine.Step(seconds);
    return SentUntilQuiet();
  }

  ChallengeTowerSystem* mTower = nullptr;
};

constexpr TowerRow kNoDays{-1, -1, -1};

TEST_F(ChallengeTowerSystemTest, BeforeAnyTowerDataEveryFloorIsZeroAndTheFactionTowersFollowTheUnlockFloor) {
  SetTowerSetup(10, 5, {kNoDays, kNoDays, kNoDays, kNoDays, kNoDays});
  EXPECT_FALSE(ChallengeTowerSystem::initialized());
  for (int16_t kind = 0; kind < 5; ++kind) EXPECT_EQ(ChallengeTowerSystem::GetFloor(kind), 0) << kind;
  EXPECT_FALSE(ChallengeTowerSystem::IsFactionTowerUnlocked());
  SetTowerSetup(0, 5, {kNoDays, kNoDays, kNoDays, kNoDays, kNoDays});
  EXPECT_TRUE(ChallengeTowerSystem::IsFactionTowerUnlocked());

  SetTowerSetup(10, 5, {kNoDays, kNoDays, kNoDays, kNoDays, kNoDays});
  DeliverTowerData({9, 1, 2, 3, 4}, kTowerNow, {0, 0, 0, 0, 0});
  EXPECT_TRUE(ChallengeTowerSystem::initialized());
  EXPECT_FALSE(ChallengeTowerSystem::IsFactionTowerUnlocked());
  DeliverTowerData({10, 1, 2, 3, 4}, kTowerNow, {0, 0, 0, 0, 0});
  EXPECT_TRUE(ChallengeTowerSystem::IsFactionTowerUnlocked());
  EXPECT_EQ(ChallengeTowerSystem::GetFloor(3), 3);
  // Kinds outside 0 to 4 have no floor.
  EXPECT_EQ(ChallengeTowerSystem::GetFloor(5), 0);
  EXPECT_EQ(ChallengeTowerSystem::GetFloor(-1), 0);
}

TEST_F(ChallengeTowerSystemTest, ATowerIsOpenOnTheDaysOfItsRowUpToTheFirstEnd) {
  // Main's row says never, yet the main tower is always open.
  SetTowerSetup(0, 5, {kNoDays, TowerRow{3, -1, 5}, TowerRow{9, -1, -1}, TowerRow{-1, 2, 4}, TowerRow{0, 2, 4}});
  struct Case {
    int16_t kind;
    std::vector<int16_t> openDays;
  };
  const std::vector<Case> cases = {
      {0, {0, 1, 2, 3, 4, 5, 6}},  // the main tower
      {1, {3}},                    // the 5 after the -1 is never read
      {2, {0, 1, 2, 3, 4, 5, 6}},  // 9: every day
      {3, {}},                     // a row starting with -1 never opens
      {4, {0, 2, 4}},
      {5, {}},  // no such tower
  };
  for (const Case& c : cases) {
    std::vector<int16_t> open;
    for (int16_t day = 0; day < 7; ++day) {
      SetWeekDay(day);
      if (ChallengeTowerSystem::IsOpenTime(c.kind)) open.push_back(day);
    }
    EXPECT_EQ(open, c.openDays) << "kind " << c.kind;
  }
}

TEST_F(ChallengeTowerSystemTest, TheNotOpenTextListsTheRowAsItStandsWithDayZeroShownAsSeven) {
  SetTowerSetup(0, 5,
                {TowerRow{0, 2, 4}, TowerRow{0, 2, 4}, TowerRow{1, -1, -1}, TowerRow{9, -1, -1}, TowerRow{0, 2, 4}});
  EXPECT_EQ(ChallengeTowerSystem::GetNotOpenTips(0), "");  // the main tower is never closed
  EXPECT_EQ(ChallengeTowerSystem::GetNotOpenTips(1), "Open on 7/2/4");
  EXPECT_EQ(ChallengeTowerSystem::GetNotOpenTips(2), "Open on 1/-1/-1");
  EXPECT_EQ(ChallengeTowerSystem::GetNotOpenTips(3), "Open on 9/-1/-1");
  EXPECT_EQ(ChallengeTowerSystem::GetNotOpenTips(4), "");  // Twilight has none
  EXPECT_EQ(ChallengeTowerSystem::GetNotOpenTips(5), "");
}

TEST_F(ChallengeTowerSystemTest, AFactionTowerAtItsVictoryLimitAllowsNoMoreWhileTheMainTowerAlwaysDoes) {
  SetTowerSetup(0, 5, {kNoDays, kNoDays, kNoDays, kNoDays, kNoDays});
  DeliverTowerData({20, 3, 2, 1, 0}, kTowerNow, {9, 5, 4, 6, 0});
  EXPECT_TRUE(ChallengeTowerSystem::CheckLimitVictories(0));  // its count does not matter
  EXPECT_FALSE(ChallengeTowerSystem::CheckLimitVictories(1));
  EXPECT_TRUE(ChallengeTowerSystem::CheckLimitVictories(2));
  EXPECT_FALSE(ChallengeTowerSystem::CheckLimitVictories(3));
  EXPECT_TRUE(ChallengeTowerSystem::CheckLimitVictories(4));
  EXPECT_FALSE(ChallengeTowerSystem::CheckLimitVictories(5));
  EXPECT_EQ(ChallengeTowerSystem::GetVictoriesRemain(1), "Left 0/5");
  EXPECT_EQ(ChallengeTowerSystem::GetVictoriesRemain(2), "Left 1/5");
  EXPECT_EQ(ChallengeTowerSystem::GetVictoriesRemain(3), "Left -1/5");  // not clamped
}

TEST_F(ChallengeTowerSystemTest, TeamsAndChaptersOfATower) {
  EXPECT_EQ(ChallengeTowerSystem::GetTeamID(0), 210);
  EXPECT_EQ(ChallengeTowerSystem::GetTeamID(4), 214);
  EXPECT_EQ(ChallengeTowerSystem::GetChapter(0, 20), 6000020);
  EXPECT_EQ(ChallengeTowerSystem::GetChapter(3, 7), 6030007);
}

TEST_F(ChallengeTowerSystemTest, ADayAndMoreBehindAdvancesTheTimelineOneDayPerCheckTwoSecondsApart) {
  // Nothing is checked before the first tower data, however long the timer runs.
  EXPECT_EQ(StepSeconds(5.0f), TowerSent{});
  EXPECT_GE(mTower->timer(), 5.0f);

  DeliverTowerData({20, 0, 0, 0, 0}, kTowerNow - 200000, {0, 0, 0, 0, 0});
  EXPECT_EQ(StepSeconds(0.5f), TowerSent{kTimelineRequest});  // the timer had passed 2 s already
  EXPECT_EQ(ChallengeTowerSystem::data().mTimeline, kTowerNow - 200000 + 86400);
  EXPECT_EQ(StepSeconds(1.5f), TowerSent{});
  EXPECT_EQ(StepSeconds(0.5f), TowerSent{kTimelineRequest});
  EXPECT_EQ(ChallengeTowerSystem::data().mTimeline, kTowerNow - 200000 + 2 * 86400);
  // Less than a day behind now: nothing more.
  EXPECT_EQ(StepSeconds(2.0f), TowerSent{});
  EXPECT_EQ(StepSeconds(2.0f), TowerSent{});
}

TEST_F(ChallengeTowerSystemTest, TowerDataBetweenTwoChecksReplacesTheTimelineFirst) {
  DeliverTowerData({20, 0, 0, 0, 0}, kTowerNow - 200000, {0, 2, 0, 0, 0});
  EXPECT_EQ(StepSeconds(2.0f), TowerSent{kTimelineRequest});
  // The server's answer: today's timeline and fresh counts.
  DeliverTowerData({20, 0, 0, 0, 0}, kTowerNow - 100, {0, 0, 0, 0, 0});
  EXPECT_EQ(StepSeconds(2.0f), TowerSent{});
  EXPECT_EQ(ChallengeTowerSystem::data().mTimeline, kTowerNow - 100);
  EXPECT_EQ(ChallengeTowerSystem::data().mLimitCnt[1], 0);
  // A timeline at the top of the range does not overflow into "a day behind".
  DeliverTowerData({20, 0, 0, 0, 0}, INT64_MAX, {0, 0, 0, 0, 0});
  EXPECT_EQ(StepSeconds(2.0f), TowerSent{});
}

TEST_F(ChallengeTowerSystemTest, AShortMessageChangesNothingAndLogoutForgetsTheAccount) {
  DeliverTowerData({20, 4, 0, 0, 0}, kTowerNow, {0, 1, 0, 0, 0});
  // Floors and timeline but no counts: refused whole.
  TestFrame shortFrame(kTowerDataLoad);
  for (int i = 0; i < 5; ++i) shortFrame.I32(99);
  shortFrame.I64(0);
  EXPECT_TRUE(Rejects(*mTower, &ChallengeTowerSystem::HandlePlayerChallengeTowerDataLoad, shortFrame));
  EXPECT_EQ(ChallengeTowerSystem::GetFloor(0), 20);
  EXPECT_EQ(ChallengeTowerSystem::data().mLimitCnt[1], 1);

  Events::Invoke(EventEnum::Logout);
  EXPECT_FALSE(ChallengeTowerSystem::initialized());
  EXPECT_EQ(ChallengeTowerSystem::GetFloor(0), 0);
  // The component stays the instance for the next account's data.
  EXPECT_EQ(ChallengeTowerSystem::Instance(), mTower);
  DeliverTowerData({3, 0, 0, 0, 0}, kTowerNow, {0, 0, 0, 0, 0});
  EXPECT_EQ(ChallengeTowerSystem::GetFloor(0), 3);
}

TEST_F(ChallengeTowerSystemTest, TheLocalPlayerBringsTheTowerStateOnItsObject) {
  LocalPlayer* player = Wake<LocalPlayer>();
  ChallengeTowerSystem* tower = player->gameObject().GetComponent<ChallengeTowerSystem>();
  ASSERT_NE(tower, nullptr);
  EXPECT_EQ(ChallengeTowerSystem::Instance(), tower);
  EXPECT_EQ(ChallengeTowerSystem::Init(*player), tower);  // a second call adds no second one
  EXPECT_EQ(player->gameObject().GetComponents<ChallengeTowerSystem>().size(), 1u);
}

}  // namespace
