// The guild war season cache: stamina regained over time, the period windows at their
// ends, today's purchases, and the officer and member notice conditions.
#include "state/LocalGuildWar.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "CacheFixture.h"
#include "LocalPlayerTestAccess.h"
#include "state/LocalGuild.h"
#include "tables/GuildOfficialTable.h"
#include "tables/GuildWarTable.h"

namespace {

// These tests deliver hand-built frames to the guild war cache and read the results back through
// its static queries. SetUp loads one season row, two official rows and the configuration, then
// wakes the guild cache and the war cache; TearDown empties what is shared between tests. What a
// query answers depends on the delivered state together with the server time or service day, so a
// test sets the clock before it asks. The notice conditions also read the guild and its members,
// which JoinGuild supplies.
constexpr int32_t kGuildWarMe = 1;
constexpr uint16_t kInfo = 4001, kStart = 4002, kRivalLoad = 2070, kRivalClear = 2073, kSeasonUpdate = 2080,
                   kStaminaUpdate = 2081, kPurchaseUpdate = 2083, kGuildWarParticipantsGet = 4007, kRegister = 4017;
constexpr std::size_t kMinRegisterApproves = 454, kStaminaLimit = 462, kStaminaRegen = 466;

// Season 3 applies from 1000 to 2000 and matches from 2000 to 9000.
class LocalGuildWarTest : public CacheFixture {
 protected:
  void SetUp() override {
    CacheFixture::SetUp();
    GuildWarTable().Load("3 1000 2000 2000 9000\n", false);
    GuildOfficialTable().Load("1 30 1 1 1 1 1 1 1\n3 32 0 0 0 0 0 0 0\n", false);
    // A limit of 10, one point per 3600 seconds and two approvals needed; the cases below are
    // worked out from these numbers.
    SetConfiguration({{kStaminaLimit, 10}, {kStaminaRegen, 3600}, {kMinRegisterApproves, 2}});
    LocalPlayer::Setup(kGuildWarMe, 1);
    LocalGuild::Clear();
    Wake<LocalGuild>();
    mCache = Wake<LocalGuildWar>();
  }
  void TearDown() override {
    LocalGuildWar::Clear();
    LocalGuild::Clear();
    GuildWarTable::Clear();
    GuildOfficialTable::Clear();
    LocalPlayer::Clear();
    CacheFixture::TearDown();
  }
  // A guild of me (in the position) and one more member.
  void JoinGuild(int16_t myPosition) {
    // The fields must stay in wire order, since one missing or extra value shifts everything after
    // it. The zero block is 458 bytes long. The I16(2) that follows it counts the two member
    // records, mine and player 2's in position 3.
    TestFrame frame(3101);
    frame.I32(7).I16(1).I32(kGuildWarMe).U16(2).Bool(false).U16(30).I16(0);
    frame.I64(0).I64(0).I64(0).I64(0).I32(0).I32(0).I32(0).I64(0);
    frame.Raw(std::vector<uint8_t>(2 * (17 + 61 + 151), 0));
    frame.I16(2).I32(7).I32(1).I32(kGuildWarMe).I16(myPosition).I16(0).I32(0).I64(0).I64(0);
    frame.I32(7).I32(1).I32(2).I16(3).I16(0).I32(0).I64(0).I64(0);
    frame.I16(0).I16(0);
    Deliver(frame);
  }
  // Guild 7 and season 3 match JoinGuild and the season row. A second call adds to the first, so
  // the notice test can hold one approved and one waiting member at once.
  void Entry(int32_t player, bool approve) {
    TestFrame frame(kGuildWarParticipantsGet);
    frame.U32(0).I16(1).I32(7).I32(player).I32(3).Bool(approve).Bool(false).I32(0).I16(0).I32(0);
    frame.Raw(std::vector<uint8_t>(DataStructure::GuildWarParticipant::kTeamWireSize, 0));
    Deliver(frame);
  }
  LocalGuildWar* mCache = nullptr;
};

TEST_F(LocalGuildWarTest, StaminaRegainsOnePointPerPeriodUpToTheLimit) {
  EXPECT_EQ(LocalGuildWar::GetStamina(), 10);  // no season: full
  Deliver(TestFrame(kInfo).I32(3));
  ASSERT_EQ(LocalGuildWar::seasonID(), 3);
  Deliver(TestFrame(kStaminaUpdate).I16(0).I64(0));
  EXPECT_EQ(LocalGuildWar::GetStamina(), 10);  // the stamina state is of another season
  Deliver(TestFrame(kSeasonUpdate).I32(3));

  struct Case {
    int16_t stored;
    int64_t consumed;
    int64_t now;
    int32_t stamina;
  };
  // Only whole periods count: 7200 / 3600 gives 2 points and 7 + 2 = 9, while 7199 seconds give 1.
  // The fourth case would gain 25 points and is cut to 10. The limit caps the gain only, so a
  // stored 12 is not lowered.
  for (const Case& c : std::vector<Case>{{7, 10'000, 17'200, 9},    // two periods
                                         {7, 10'000, 17'199, 8},    // one and a bit
                                         {7, 0, 2000 + 7200, 9},    // from the match begin
                                         {7, 10'000, 100'000, 10},  // at most the limit
                                         {12, 10'000, 17'200, 12},  // above the limit: kept
                                         {0, 10'000, 9'000, 0}}) {  // before the base: nothing gained
    Deliver(TestFrame(kStaminaUpdate).I16(c.stored).I64(c.consumed));
    SetServerTime(c.now);
    EXPECT_EQ(LocalGuildWar::GetStamina(), c.stamina) << c.stored << " " << c.consumed << " " << c.now;
  }
  SetConfiguration({{kStaminaLimit, 10}});  // no regeneration
  // The clock still stands at 9000 from the last case, so with a period of 3600 at least one point
  // would have come back. Without one the stored 4 is returned as it is.
  Deliver(TestFrame(kStaminaUpdate).I16(4).I64(1));
  EXPECT_EQ(LocalGuildWar::GetStamina(), 4);

  // Two purchases made on service day 5. The count holds for that day only and reads as 0 on day 6
  // without any new message.
  Deliver(TestFrame(kPurchaseUpdate).I16(2).I32(5));
  SetDayOfService(5);
  EXPECT_EQ(LocalGuildWar::GetStaminaPurchaseCountToday(), 2);
  SetDayOfService(6);
  EXPECT_EQ(LocalGuildWar::GetStaminaPurchaseCountToday(), 0);
}

TEST_F(LocalGuildWarTest, PeriodsIncludeTheirBeginAndNoticesFollowRegistrationAndApprovals) {
  Deliver(TestFrame(kStart).I32(4));  // no row: no season
  SetServerTime(1500);
  EXPECT_FALSE(LocalGuildWar::InRegisterPeriod());
  Deliver(TestFrame(kStart).I32(3));
  // Each period includes its begin and excludes its end, so at 2000 registration is over and the
  // match is on, with no moment in both.
  for (const auto& [now, registering, battling] : std::vector<std::tuple<int64_t, bool, bool>>{
           {999, false, false}, {1000, true, false}, {2000, false, true}, {9000, false, false}}) {
    SetServerTime(now);
    EXPECT_EQ(LocalGuildWar::InRegisterPeriod(), registering) << now;
    EXPECT_EQ(LocalGuildWar::InBattlePeriod(), battling) << now;
  }

  // The loop left the clock at 9000, and the notices below need a time inside the registration
  // period.
  SetServerTime(1500);
  EXPECT_FALSE(LocalGuildWar::ShouldGetNoticed());  // no guild
  JoinGuild(1);
  EXPECT_TRUE(LocalGuildWar::CouldSendBattleApply());
  EXPECT_FALSE(LocalGuildWar::HasAvailableWarParticipant());  // nobody waits
  Entry(kGuildWarMe, true);
  Entry(2, false);
  EXPECT_FALSE(LocalGuildWar::CouldSendBattleApply());
  EXPECT_TRUE(LocalGuildWar::HasAvailableWarParticipant());  // 1 approved of 2 needed, one waits
  EXPECT_TRUE(LocalGuildWar::ShouldGetNoticed());

  // Once the guild is registered for season 3 the approval notice ends, although player 2's entry
  // is still not approved.
  Deliver(TestFrame(kRegister).I32(kGuildWarMe).I32(3));
  EXPECT_FALSE(LocalGuildWar::HasAvailableWarParticipant());
  EXPECT_FALSE(LocalGuildWar::ShouldGetNoticed());
  SetServerTime(2500);
  EXPECT_TRUE(LocalGuildWar::IsParticipant());
  EXPECT_TRUE(LocalGuildWar::HasBattleStaminaToUse());  // a fresh season starts full

  // A junior member never approves.
  LocalGuild::Clear();
  JoinGuild(3);
  SetServerTime(1500);
  Entry(2, false);
  EXPECT_FALSE(LocalGuildWar::HasAvailableWarParticipant());
}

TEST_F(LocalGuildWarTest, RivalsAreReplacedWholeAndTheirClearKeepsTheLoadedFlag) {
  TestFrame load(kRivalLoad);
  // The count says two rivals but the bytes hold one, so the whole message is refused and the
  // loaded flag stays false. Appending the second rival below completes the same frame.
  load.I16(2).Raw(std::vector<uint8_t>(DataStructure::GuildWarRival::kWireSize, 0));
  EXPECT_TRUE(Rejects(*mCache, &LocalGuildWar::HandleGuildWarRivalLoad, load));
  EXPECT_FALSE(LocalGuildWar::rivalLoaded());
  load.Raw(std::vector<uint8_t>(DataStructure::GuildWarRival::kWireSize, 0));
  Deliver(load);
  EXPECT_EQ(LocalGuildWar::rivals().size(), 2u);
  EXPECT_TRUE(LocalGuildWar::rivalLoaded());
  Deliver(TestFrame(kRivalClear));
  EXPECT_TRUE(LocalGuildWar::rivals().empty());
  // The flag tells an empty list from one that has not arrived, so clearing the rivals must not
  // reset it.
  EXPECT_TRUE(LocalGuildWar::rivalLoaded());
}

}  // namespace
