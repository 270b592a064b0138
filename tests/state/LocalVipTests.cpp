// The VIP cache: its three messages, the privilege allowance per period and per level,
// the privileges a level simply grants, the unlock level, the reward checks that light
// the VIP screen's bubbles, the special summon pool it feeds the pool table, and a
// short load that leaves the previous state.

#include "state/LocalVip.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "net/NetReader.h"
#include "net/ServerReplication.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "state/StateComponents.h"
#include "support/RequestFixture.h"
#include "tables/SummonPoolTable.h"
#include "tables/VipLevelTable.h"
#include "tables/VipPrivilegeTable.h"

namespace {

constexpr uint16_t kVipLoad = 3300;
constexpr uint16_t kVipVipLevelUpdate = 3301;
constexpr uint16_t kVipPrivilegeUpdate = 3302;

using Type = VipPrivilegeType;

struct Record {
  Type type;
  int32_t period;
  int32_t subKey;
  int32_t used;
};

void AddRecord(TestFrame& frame, const Record& r) {
  frame.I32(static_cast<int32_t>(r.type)).I32(r.period).I32(r.subKey).I32(r.used);
}

TestFrame VipLoad(int32_t level, int32_t points, const std::vector<Record>& records) {
  TestFrame frame(kVipLoad);
  frame.I32(level).I32(points).I16(static_cast<int16_t>(records.size()));
  for (const Record& r : records) AddRecord(frame, r);
  return frame;
}

// A "VipLevelData" row: level, fare 100, no bonus, description key, points, then the
// daily and the one-time rewards, each a count and that many (type, 0, amount) triples.
std::string VipLevelRow(int level, int daily, int upgrade) {
  std::string row = std::to_string(level) + " 100 0 900 " + std::to_string(level * 10) + " " + std::to_string(daily);
  for (int i = 0; i < daily; ++i) row += " 2 0 50";
  row += " " + std::to_string(upgrade);
  for (int i = 0; i < upgrade; ++i) row += " 2 0 500";
  return row + "\n";
}

class LocalVipTest : public RequestFixture {
 protected:
  void SetUp() override {
    RequestFixture::SetUp();
    ResetTables();
    Wake();
  }
  void TearDown() override {
    LocalVip::Clear();
    ResetTables();
    SummonPoolTable::SetSpecialPoolSource(nullptr);
    ServerReplication::Reset();
    RequestFixture::TearDown();
  }
  static void ResetTables() {
    VipLevelTable::Clear();
    VipPrivilegeTable::Clear();
    SummonPoolTable::Clear();
  }

  void Wake() { (void)GameObject::Create("Caches")->AddComponent<LocalVip>(); }
  void Deliver(const TestFrame& frame) { mWorld.OnReceive(frame.bytes()); }
  void SetLevel(int32_t level) { Deliver(TestFrame(kVipVipLevelUpdate).I32(level).I32(0)); }
  static void SetDayOfService(int32_t day) {
    const std::vector<uint8_t> frame = TestFrame(0).I32(day).I64(0).I32(0).I32(0).I16(0).I16(1).bytes();
    const std::vector<uint8_t> body(frame.begin() + 4, frame.end());
    NetReader reader(body);
    ServerReplication().HandleServiceEssentialReplicate(reader);
  }

  Engine mEngine;
};

TEST_F(LocalVipTest, WakeClearsTheStateAndSubscribesTheThreeMessages) {
  Deliver(VipLoad(3, 40, {{Type::PurchaseStaminaTimes, 1, 0, 1}}));
  Wake();
  EXPECT_EQ(LocalVip::Level(), 0);
  EXPECT_EQ(LocalVip::Point(), 0);
  EXPECT_TRUE(LocalVip::privileges().empty());
  for (PlayerMessage id : {PlayerMessage::VipLoad, PlayerMessage::VipLevelUpdate, PlayerMessage::VipPrivilegeUpdate}) {
    EXPECT_TRUE(mWorld.HasHandler(id)) << PlayerMessageName(id);
  }
}

// A load replaces everything; its records and later updates are kept one per type and
// sub-key, an update taking the new period and count.
TEST_F(LocalVipTest, LoadReplacesEverythingAndRecordsAreKeptPerTypeAndSubKey) {
  Deliver(VipLoad(2, 10, {{Type::GearRefineFreeTimes, 5, 0, 2}}));
  Deliver(VipLoad(7, 1234,
                  {{Type::PurchaseStaminaTimes, 10, 0, 1},
                   {Type::LevelUpgradeReward, 0, 3, 1},
                   {Type::LevelUpgradeReward, 0, 4, 1},
                   {Type::PurchaseStaminaTimes, 11, 0, 2}}));  // the same key again
  EXPECT_EQ(LocalVip::Level(), 7);
  EXPECT_EQ(LocalVip::Point(), 1234);
  ASSERT_EQ(LocalVip::privileges().size(), 3u);
  EXPECT_EQ(LocalVip::GetPrivilege(Type::GearRefineFreeTimes, 0), nullptr);
  const auto* stamina = LocalVip::GetPrivilege(Type::PurchaseStaminaTimes, 0);
  ASSERT_NE(stamina, nullptr);
  EXPECT_EQ(stamina->mPeriod, 11);
  EXPECT_EQ(stamina->mParam1, 2);

  TestFrame update(kVipPrivilegeUpdate);
  AddRecord(update, {Type::LevelUpgradeReward, 0, 4, 0});
  Deliver(update);
  TestFrame added(kVipPrivilegeUpdate);
  AddRecord(added, {Type::LevelUpgradeReward, 0, 5, 1});
  Deliver(added);
  EXPECT_EQ(LocalVip::privileges().size(), 4u);
  EXPECT_EQ(LocalVip::GetPrivilegeParam(Type::LevelUpgradeReward, 0, 3), 1);
  EXPECT_EQ(LocalVip::GetPrivilegeParam(Type::LevelUpgradeReward, 0, 4), 0);
  EXPECT_EQ(LocalVip::GetPrivilegeParam(Type::LevelUpgradeReward, 0, 5), 1);
  EXPECT_EQ(LocalVip::GetPrivilegeParam(Type::PurchaseStaminaTimes, 10, 0), 0);  // an earlier day counts 0

  Deliver(TestFrame(kVipVipLevelUpdate).I32(8).I32(1500));
  EXPECT_EQ(LocalVip::Level(), 8);
  EXPECT_EQ(LocalVip::Point(), 1500);
  EXPECT_EQ(LocalVip::privileges().size(), 4u);

  LocalVip::AddPrivilege(nullptr);
  EXPECT_EQ(LocalVip::privileges().size(), 4u);
}

// Stamina purchases: 3 a day at level 1, 5 at level 2, none at level 0.
TEST_F(LocalVipTest, AnAllowanceCountsOnlyTheCurrentPeriodAndFollowsTheLevel) {
  VipPrivilegeTable().Load("1 1 0 3 0\n2 1 0 5 1\n3 1 0 0 0", false);
  constexpr int32_t today = 20;
  const struct {
    int32_t level;
    int32_t recordDay;
    int32_t used;
    bool useable;
  } cases[] = {
      {1, today - 1, 3, true},                         // used up yesterday
      {1, today, 2, true},                             // one left today
      {1, today, 3, false},                            // used up today
      {1, today + 1, 3, false},                        // a record ahead of the asked period counts too
      {2, today, 3, true},                             // a level rise raises the allowance
      {2, today, 5, false},     {0, today, 0, false},  // the level lacks the privilege
      {3, today, 0, false},                            // the privilege is worth 0
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "level " << c.level << ", " << c.used << " used on day " << c.recordDay);
    Deliver(VipLoad(c.level, 0, {{Type::PurchaseStaminaTimes, c.recordDay, 0, c.used}}));
    EXPECT_EQ(LocalVip::IsPrivilegeUseable(Type::PurchaseStaminaTimes, today, 0), c.useable);
  }
  // A record of another sub-key does not count against this one.
  Deliver(VipLoad(1, 0, {{Type::PurchaseStaminaTimes, today, 9, 3}}));
  EXPECT_TRUE(LocalVip::IsPrivilegeUseable(Type::PurchaseStaminaTimes, today, 0));
}

// What a level simply grants is usable at every level that grants it, whatever the
// records say; the daily and level-up rewards ask the level's row.
TEST_F(LocalVipTest, GrantedPrivilegesAndRewardsFollowTheLevelAlone) {
  VipPrivilegeTable().Load(
      "2 16 0 1 0\n2 4 0 1 0\n2 10 0 1 0\n2 13 0 1 0\n"
      "3 16 0 1 0\n4 16 0 0 0",
      false);
  VipLevelTable().Load(VipLevelRow(2, 1, 0) + VipLevelRow(3, 0, 1), false);
  const Type granted[] = {Type::BattleSpeedX3, Type::ArenaStoreRfreshCooldownPeriod, Type::ExpeditionQuickAcceptReward,
                          Type::SummerStore};
  std::vector<Record> usedUp;
  for (Type type : granted) usedUp.push_back({type, 50, 0, 99});
  Deliver(VipLoad(2, 0, usedUp));
  for (Type type : granted) EXPECT_TRUE(LocalVip::IsPrivilegeUseable(type, 1, 0)) << static_cast<int>(type);
  SetLevel(3);
  EXPECT_TRUE(LocalVip::IsPrivilegeUseable(Type::BattleSpeedX3, 1, 0));
  SetLevel(4);  // worth 0 there
  EXPECT_FALSE(LocalVip::IsPrivilegeUseable(Type::BattleSpeedX3, 1, 0));
  SetLevel(1);  // no privilege there
  EXPECT_FALSE(LocalVip::IsPrivilegeUseable(Type::BattleSpeedX3, 1, 0));

  const struct {
    int32_t level;
    bool daily;
    bool upgrade;
  } rewards[] = {{2, true, false}, {3, false, true}, {5, false, false}};  // level 5 has no row
  for (const auto& c : rewards) {
    SCOPED_TRACE(c.level);
    SetLevel(c.level);
    EXPECT_EQ(LocalVip::IsPrivilegeUseable(Type::DailyReward, 1, 0), c.daily);
    EXPECT_EQ(LocalVip::IsPrivilegeUseable(Type::LevelUpgradeReward, 0, c.level), c.upgrade);
  }
}

TEST_F(LocalVipTest, UnlockLevelIsTheLowestLevelWorthTheValue) {
  VipPrivilegeTable().Load(
      "0 5 0 10 0\n"
      "4 11 0 1 0\n5 11 0 2 0\n"
      "16 9 0 3 0\n17 12 0 1 0",  // level 17 lies above the levels looked at
      false);
  const struct {
    Type type;
    int32_t value;
    int32_t level;
  } cases[] = {
      {Type::GearRefineFreeTimes, 1, 4},
      {Type::GearRefineFreeTimes, 2, 5},
      {Type::GearRefineFreeTimes, 3, 0},  // no level gives that much
      {Type::StaminaMax, 10, 0},          // granted at level 0
      {Type::ExpeditionPurchaseBoosterTimes, 1, 16},
      {Type::PurchaseRangingTicketTimes, 1, 0},
      {Type::OpenTarotCard, 0, 0},  // never granted, even for 0
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LocalVip::GetPrivilegeUnlockLevel(c.type, c.value), c.level)
        << static_cast<int>(c.type) << " worth " << c.value;
  }
}

// Levels 0 to 4: a daily reward at 2 and 4, one-time rewards at 1, 3 and 4.
TEST_F(LocalVipTest, RewardChecksLookAtTodayAndAtTheLevelsReached) {
  VipLevelTable().Load(
      VipLevelRow(0, 0, 0) + VipLevelRow(1, 0, 1) + VipLevelRow(2, 1, 0) + VipLevelRow(3, 0, 2) + VipLevelRow(4, 1, 1),
      false);
  SetDayOfService(30);
  Deliver(VipLoad(3, 0, {{Type::LevelUpgradeReward, 0, 1, 1}, {Type::DailyReward, 29, 0, 1}}));
  EXPECT_FALSE(LocalVip::HasRewardDaily());  // yesterday's claim
  EXPECT_TRUE(LocalVip::HasRewardUpgrade(1));
  EXPECT_FALSE(LocalVip::HasRewardUpgrade(3));
  EXPECT_TRUE(LocalVip::HasRewardToAccept());  // level 3's one-time reward
  EXPECT_TRUE(LocalVip::CheckRewardUpgradeBeforeLevel(4));
  EXPECT_FALSE(LocalVip::CheckRewardUpgradeBeforeLevel(3));  // only level 1, claimed
  EXPECT_TRUE(LocalVip::CheckRewardUpgradeAfterLevel(2));
  EXPECT_FALSE(LocalVip::CheckRewardUpgradeAfterLevel(3));  // level 4 not reached

  TestFrame claim(kVipPrivilegeUpdate);
  AddRecord(claim, {Type::LevelUpgradeReward, 0, 3, 1});
  Deliver(claim);
  EXPECT_FALSE(LocalVip::HasRewardToAccept());  // level 3 has no daily reward
  EXPECT_FALSE(LocalVip::CheckRewardUpgradeBeforeLevel(4));
  EXPECT_FALSE(LocalVip::CheckRewardUpgradeAfterLevel(0));

  SetLevel(4);
  EXPECT_TRUE(LocalVip::HasRewardToAccept());  // today's daily reward and level 4's
  TestFrame daily(kVipPrivilegeUpdate);
  AddRecord(daily, {Type::DailyReward, 30, 0, 1});
  Deliver(daily);
  EXPECT_TRUE(LocalVip::HasRewardDaily());
  EXPECT_TRUE(LocalVip::HasRewardToAccept());  // level 4's one-time reward still waits
  EXPECT_TRUE(LocalVip::CheckRewardUpgradeAfterLevel(3));
  TestFrame last(kVipPrivilegeUpdate);
  AddRecord(last, {Type::LevelUpgradeReward, 0, 4, 1});
  Deliver(last);
  EXPECT_FALSE(LocalVip::HasRewardToAccept());

  SetDayOfService(31);  // a new day brings a new daily reward
  EXPECT_TRUE(LocalVip::HasRewardToAccept());
  SetLevel(2'000'000'000);  // a level without a row and far above the table
  EXPECT_FALSE(LocalVip::HasRewardToAccept());
}

// Installed at start-up: a VipLimited pool opens while the special-pool privilege of
// the current level names it.
TEST_F(LocalVipTest, TheSpecialSummonPoolFollowsTheCurrentLevel) {
  RegisterStateComponents();
  VipPrivilegeTable().Load("3 26 1 7 0\n4 26 7 1 0", false);  // level 4 names pool 1
  SummonPoolTable().Load("7 500 2001 3 30 0 9 1 3005 10 12 0 0 pool_asset pool_bundle 9 0.1 5 100 900 0", false);
  EXPECT_FALSE(SummonPoolTable::PoolAvailable(7, 0));
  SetLevel(3);
  EXPECT_TRUE(SummonPoolTable::PoolAvailable(7, 0));
  SetLevel(4);
  EXPECT_FALSE(SummonPoolTable::PoolAvailable(7, 0));
}

// A load promising more records than it carries: the connection closes and the state
// it would have replaced stays.
TEST_F(LocalVipTest, AShortLoadClosesTheConnectionAndKeepsThePreviousState) {
  Deliver(VipLoad(5, 600, {{Type::PurchaseStaminaTimes, 3, 0, 1}}));
  TestFrame frame(kVipLoad);
  frame.I32(9).I32(900).I16(2);
  AddRecord(frame, {Type::GearRefineFreeTimes, 3, 0, 1});
  frame.I32(1);  // the second record, cut short
  mClient->Send(frame);
  ASSERT_TRUE(PumpUntil([this] { return !mWorld.connected(); }, [this] { mWorld.Update(0.0f); }));
  EXPECT_EQ(LocalVip::Level(), 5);
  EXPECT_EQ(LocalVip::Point(), 600);
  ASSERT_EQ(LocalVip::privileges().size(), 1u);
  EXPECT_EQ(LocalVip::privileges()[0].mType, Type::PurchaseStaminaTimes);
}

}  // namespace
