#include "net/ServerReplication.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "net/NetReader.h"
#include "platform/Clock.h"
#include "platform/Engine.h"
#include "platform/FakeClock.h"
#include "platform/GameObject.h"
#include "platform/Routine.h"
#include "support/TestServer.h"

namespace {

class ServerClockTest : public ::testing::Test {
 protected:
  ServerClockTest() {
    Clock::Install(clock);
    ServerReplication::Reset();
  }
  ~ServerClockTest() override {
    ServerReplication::Reset();
    Clock::InstallSystem();
  }
  std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();
};

// The clock runs from start-up (here the fixture's Reset), not from its first read: a
// first read 2.9 s in gives 2, not 0.
TEST_F(ServerClockTest, CountsFromStartUpUntilTheFirstLoginThenFromTheRecordedTime) {
  clock->Advance(2.9);
  EXPECT_EQ(ServerReplication::serverTime(), 2);  // truncated
  clock->Advance(0.2);
  EXPECT_EQ(ServerReplication::serverTime(), 3);
  ServerReplication::RecordServerTime(1'700'000'000);
  EXPECT_EQ(ServerReplication::serverTime(), 1'700'000'000);
  clock->Advance(61.5);
  EXPECT_EQ(ServerReplication::serverTime(), 1'700'000'061);
}

// The device's wall clock or its zone moving does not move the server's clock.
TEST_F(ServerClockTest, DeviceClockChangesDoNotMoveTheServerClock) {
  ServerReplication::RecordServerTime(1000);
  clock->SetUtcTicks(clock->UtcNowTicks() + 3600 * DateTime::kTicksPerSecond);
  clock->SetFixedOffset(60);
  EXPECT_EQ(ServerReplication::serverTime(), 1000);
}

TEST_F(ServerClockTest, ServerZoneConversions) {
  const DateTime eight = DateTime::FromDate(2026, 5, 1, 20, 0, 0);
  struct Case {
    int deviceOffset;
    int expectedHour;
  };
  for (const Case c : {Case{0, 12}, Case{120, 14}, Case{480, 20}}) {
    clock->SetFixedOffset(c.deviceOffset);
    EXPECT_EQ(ServerReplication::ServerTimeToLocalTime(eight).Hour(), c.expectedHour) << c.deviceOffset;
  }
  EXPECT_EQ(ServerReplication::UtcTimeToServerTime(DateTime::FromDate(2026, 5, 1, 23, 0, 0)),
            DateTime::FromDate(2026, 5, 2, 7, 0, 0));
}

std::vector<uint8_t> CalendarBody(bool whole) {
  TestFrame frame(14);
  frame.I32(120).I64(1'700'050'000).I32(18).I32(4).I16(3);
  if (whole) frame.I16(21);
  std::vector<uint8_t> bytes = frame.bytes();
  return {bytes.begin() + 4, bytes.end()};
}

TEST_F(ServerClockTest, CalendarIsStoredWholeOrNotAtAll) {
  ServerReplication replication;
  std::vector<uint8_t> shortBody = CalendarBody(false);
  NetReader shortReader(shortBody);
  EXPECT_THROW(replication.HandleServiceEssentialReplicate(shortReader), NetReadPastEnd);
  EXPECT_EQ(ServerReplication::dayOfService(), 0);
  EXPECT_EQ(ServerReplication::dayEndTime(), 0);

  std::vector<uint8_t> body = CalendarBody(true);
  NetReader reader(body);
  replication.HandleServiceEssentialReplicate(reader);
  EXPECT_EQ(ServerReplication::dayOfService(), 120);
  EXPECT_EQ(ServerReplication::dayEndTime(), 1'700'050'000);
  EXPECT_EQ(ServerReplication::weekOfService(), 18);
  EXPECT_EQ(ServerReplication::monthOfService(), 4);
  EXPECT_EQ(ServerReplication::weekDay(), 3);
  EXPECT_EQ(ServerReplication::monthDay(), 21);
  EXPECT_FALSE(ServerReplication::syncInProgress());
}

TEST_F(ServerClockTest, EnsureDayOfServiceInSyncEndsAtOnceWithoutPendingRequest) {
  SteppedRoutine sync(ServerReplication::EnsureDayOfServiceInSync());
  EXPECT_FALSE(sync.Step());  // finished on its first step
}

// The calendar is asked for once per service day, from the moment its end is reached,
// and only once the account has loaded.
TEST_F(ServerClockTest, RollOverAsksForTheCalendarOncePerDayAfterTheAccountLoaded) {
  Engine engine;
  (void)GameObject::Create("Replication")->AddComponent<ServerReplication>();
  bool loaded = false;
  ServerReplication::SetAccountLoadedQuery([&] { return loaded; });
  engine.Step(0.0f);
  EXPECT_FALSE(ServerReplication::syncInProgress());  // not loaded: nothing asked

  loaded = true;
  engine.Step(0.0f);
  EXPECT_TRUE(ServerReplication::syncInProgress());  // no calendar yet: day end 0

  std::vector<uint8_t> body = CalendarBody(true);  // day end 1'700'050'000
  NetReader reader(body);
  ServerReplication().HandleServiceEssentialReplicate(reader);
  ServerReplication::RecordServerTime(1'700'049'999);
  engine.Step(0.0f);
  EXPECT_FALSE(ServerReplication::syncInProgress());  // one second before the end
  clock->Advance(1.0);
  engine.Step(0.0f);
  EXPECT_TRUE(ServerReplication::syncInProgress());  // the end itself belongs to the next day
}

}  // namespace
