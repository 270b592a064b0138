// The Realm cache's two syncs give up when the server never answers: after 15 s of
// unscaled time the routine ends, says so, and asked only once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CacheFixture.h"
#include "platform/Routine.h"
#include "platform/Time.h"
#include "state/LocalRealm.h"

namespace {

class LocalRealmSyncTimeoutTest : public CacheFixture {
 protected:
  void SetUp() override {
    CacheFixture::SetUp();
    SetServerTime(1'700'000'000);
    LocalRealm::ClearAll();
  }
  void TearDown() override {
    LocalRealm::ClearAll();
    CacheFixture::TearDown();
  }
  // Seconds of unscaled time the routine ran, stepped once per frame of 0.5 s; -1 when
  // it still ran after a minute.
  float SecondsUntilItEnds(Routine routine) {
    SteppedRoutine sync(std::move(routine));
    const double start = Time::unscaledTimeAsDouble();
    while (Time::unscaledTimeAsDouble() - start < 60.0) {
      if (!sync.Step()) return static_cast<float>(Time::unscaledTimeAsDouble() - start);
      mEngine.Step(0.5f);
    }
    return -1.0f;
  }
};

TEST_F(LocalRealmSyncTimeoutTest, BothSyncsGiveUpAfterFifteenSecondsWithoutAnAnswer) {
  LogCapture log;
  std::vector<std::string> popups;
  LocalRealm::SetCurrencyShortPresenter([&popups](const std::string& text) { popups.push_back(text); });
  for (const bool leaderboard : {false, true}) {
    SCOPED_TRACE(leaderboard ? "leaderboard" : "Realm state");
    const float seconds = SecondsUntilItEnds(leaderboard ? LocalRealm::SyncLeaderboard() : LocalRealm::Sync());
    EXPECT_GE(seconds, LocalRealm::syncTimeout);
    EXPECT_LT(seconds, LocalRealm::syncTimeout + 1.0f);
    EXPECT_TRUE(LocalRealm::syncTimedOut());
    (void)NextFrameHex();        // the one request
    EXPECT_TRUE(NothingSent());  // asked once
  }
  EXPECT_TRUE(log.Contains("no Realm state came within 15 s"));
  EXPECT_TRUE(log.Contains("no leaderboard came within 15 s"));
  EXPECT_EQ(popups.size(), 2u);
  LocalRealm::SetCurrencyShortPresenter(nullptr);
}

}  // namespace
