/*
 * Runs an engine through HeadlessRunner with a fixed step and checks the frame count, the quit
 * flag and the order of the host's hooks, then checks the frame length WallClockRunner derives
 * from Screen's target rate. Screen's rate is static and outlives a test, so the last test resets
 * it at both ends.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Runner.h"
#include "platform/Screen.h"
#include "platform/Time.h"

namespace {

class QuitAt : public Component {
 public:
  int64_t frame = 0;

 protected:
  void Update() override {
    // The count is already 1 in the first Update, so a frame of 3 quits during the third step, and
    // that step still counts.
    if (Time::frameCount() >= frame) Engine::Current().RequestQuit();
  }
};

TEST(HeadlessRunner, StopsAtFrameOrTimeLimitOrQuit) {
  {
    Engine engine;
    RunResult r = HeadlessRunner(engine, 0.1f).Run({.maxFrames = 5});
    EXPECT_EQ(r.frames, 5);
    EXPECT_FALSE(r.quitRequested);
    EXPECT_NEAR(Time::unscaledTime(), 0.5f, 1e-6f);
  }
  {
    Engine engine;
    // 1.0 / 0.25 is 4 steps, and both numbers are exact in binary, so rounding cannot add a fifth.
    RunResult r = HeadlessRunner(engine, 0.25f).Run({.maxSeconds = 1.0});
    EXPECT_EQ(r.frames, 4);
  }
  {
    Engine engine;
    GameObject::Create("Q")->AddComponent<QuitAt>()->frame = 3;
    RunResult r = HeadlessRunner(engine).Run({.maxFrames = 100});
    EXPECT_EQ(r.frames, 3);
    EXPECT_TRUE(r.quitRequested);
  }
}

// The host's hooks run around every step: after-step sees the frame just stepped, and a
// before-step that answers false (a closed window) ends the run as a quit.
TEST(HeadlessRunner, HostHooksRunAroundEachStepAndCanEndTheRun) {
  Engine engine;
  std::vector<int64_t> before, after;
  RunHooks hooks;
  hooks.beforeStep = [&] {
    before.push_back(Time::frameCount());
    // The size includes the push just made: the fourth call answers false, leaving four entries
    // before but three steps.
    return before.size() < 4;
  };
  hooks.afterStep = [&] { after.push_back(Time::frameCount()); };
  RunResult r = HeadlessRunner(engine).Run({.maxFrames = 100}, hooks);
  EXPECT_EQ(r.frames, 3);
  EXPECT_TRUE(r.quitRequested);
  EXPECT_EQ(before, (std::vector<int64_t>{0, 1, 2, 3}));
  EXPECT_EQ(after, (std::vector<int64_t>{1, 2, 3}));
}

TEST(WallClockRunner, PacesToTheScreensTargetFrameRateOnceTheGameSetsOne) {
  Screen::Reset();
  EXPECT_DOUBLE_EQ(WallClockRunner::FrameSeconds(60), 1.0 / 60);
  EXPECT_DOUBLE_EQ(WallClockRunner::FrameSeconds(0), 1.0 / 60);
  Screen::SetTargetFrameRate(30);
  EXPECT_DOUBLE_EQ(WallClockRunner::FrameSeconds(60), 1.0 / 30);
  // A rate of zero counts as unset, so the argument decides again.
  Screen::SetTargetFrameRate(0);
  EXPECT_DOUBLE_EQ(WallClockRunner::FrameSeconds(45), 1.0 / 45);
  Screen::Reset();
}

}  // namespace
