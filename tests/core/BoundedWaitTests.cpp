// The bounded wait: it ends when the awaited thing holds or when the limit has passed on
// its own clock, and says which.

#include <gtest/gtest.h>

#include <cstdint>

#include "core/BoundedWait.h"
#include "platform/Component.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Time.h"

namespace {

class WaitHost : public Component {};

// Waits until the frame `arrival` (never when negative), then notes the frame it ended in.
Routine WaitAndNote(BoundedWait::Clock clock, int64_t arrival, bool* gaveUp, int64_t* endedAt) {
  co_await BoundedWait::Until([arrival] { return arrival >= 0 && Time::frameCount() >= arrival; }, clock, gaveUp, 1.0f);
  *endedAt = Time::frameCount();
}

TEST(BoundedWait, EndsOnTheAnswerOrWhenItsClockPassesTheLimit) {
  using Clock = BoundedWait::Clock;
  constexpr float kDt = 0.125f;  // eight frames a second
  struct Case {
    const char* name;
    Clock clock;
    float timeScale;
    int64_t arrival;  // -1: never
    int64_t endedAt;
    bool gaveUp;
  };
  const Case cases[] = {
      {"answer already there", Clock::Game, 1.0f, 0, 0, false},
      {"answer in frame 3", Clock::Game, 1.0f, 3, 3, false},
      {"answer in the frame the limit passes", Clock::Game, 1.0f, 8, 8, false},
      {"answer a frame too late", Clock::Game, 1.0f, 9, 8, true},
      {"silent, game time", Clock::Game, 1.0f, -1, 8, true},
      {"silent, game time at half speed", Clock::Game, 0.5f, -1, 16, true},
      {"silent, unscaled time at half speed", Clock::Unscaled, 0.5f, -1, 8, true},
      {"silent, unscaled time while paused", Clock::Unscaled, 0.0f, -1, 8, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine engine;
    Time::SetTimeScale(c.timeScale);
    auto* host = GameObject::Create("Host")->AddComponent<WaitHost>();
    bool gaveUp = !c.gaveUp;  // the wait sets it either way
    int64_t endedAt = -1;
    host->StartRoutine(WaitAndNote(c.clock, c.arrival, &gaveUp, &endedAt));
    for (int i = 0; i < 40 && endedAt < 0; ++i) engine.Step(kDt);
    EXPECT_EQ(endedAt, c.endedAt);
    EXPECT_EQ(gaveUp, c.gaveUp);
  }
  Time::SetTimeScale(1.0f);
}

}  // namespace
