#pragma once
// Fixes the server clock and the day of service for tests of records that compare with
// them: a clock that stands still, a recorded server time, a calendar message.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "WireBlob.h"
#include "net/NetReader.h"
#include "net/ServerReplication.h"
#include "platform/Clock.h"
#include "platform/FakeClock.h"

class ServerClockFixture : public ::testing::Test {
 protected:
  ServerClockFixture() {
    Clock::Install(mClock);
    ServerReplication::Reset();
  }
  ~ServerClockFixture() override {
    ServerReplication::Reset();
    Clock::InstallSystem();
  }

  // The server time from now on, in seconds.
  static void SetServerTime(int64_t now) { ServerReplication::RecordServerTime(now); }
  // Today's day of service, as the calendar message brings it.
  static void SetDayOfService(int32_t day) {
    const WireBlob body = WireBlob().I32(day).I64(0).I32(0).I32(0).I16(0).I16(1);
    NetReader reader(body.bytes());
    ServerReplication replication;
    replication.HandleServiceEssentialReplicate(reader);
  }

 private:
  std::shared_ptr<FakeClock> mClock = std::make_shared<FakeClock>();
};
