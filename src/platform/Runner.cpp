/*
 * Two loops call Engine::Step until a quit is requested or a limit is reached, with the host's
 * hooks run around each step. The limits are tested before a step, so a limit of 0 runs none.
 */
#include "platform/Runner.h"

#include <chrono>
#include <thread>

#include "platform/Clock.h"
#include "platform/Engine.h"
#include "platform/Screen.h"

namespace {
bool LimitReached(const RunLimits& limits, const RunResult& r) {
  if (limits.maxFrames >= 0 && r.frames >= limits.maxFrames) return true;
  if (limits.maxSeconds >= 0.0 && r.seconds >= limits.maxSeconds) return true;
  return false;
}

// False when the host ends the run before the step.
bool BeforeStep(const RunHooks& hooks, Engine& engine) {
  if (!hooks.beforeStep || hooks.beforeStep()) return true;
  // Turns the host's refusal into a quit request, which both loops read after their break to fill
  // quitRequested.
  engine.RequestQuit();
  return false;
}

void AfterStep(const RunHooks& hooks) {
  if (hooks.afterStep) hooks.afterStep();
}
}  // namespace

RunResult HeadlessRunner::Run(const RunLimits& limits, const RunHooks& hooks) {
  RunResult r;
  while (!mEngine.quitRequested() && !LimitReached(limits, r)) {
    if (!BeforeStep(hooks, mEngine)) break;
    mEngine.Step(mFixedDelta);
    AfterStep(hooks);
    ++r.frames;
    r.seconds += mFixedDelta;
  }
  r.quitRequested = mEngine.quitRequested();
  return r;
}

double WallClockRunner::FrameSeconds(int platformDefault) {
  const int asked = Screen::targetFrameRate();
  const int rate = asked > 0 ? asked : (platformDefault > 0 ? platformDefault : 60);
  return 1.0 / rate;
}

RunResult WallClockRunner::Run(const RunLimits& limits, const RunHooks& hooks) {
  RunResult r;
  const double start = Clock::MonotonicSeconds();
  double last = start;
  while (!mEngine.quitRequested() && !LimitReached(limits, r)) {
    if (!BeforeStep(hooks, mEngine)) break;
    double now = Clock::MonotonicSeconds();
    mEngine.Step(static_cast<float>(now - last));
    AfterStep(hooks);
    // Keeps the start of this step, so the next delta also covers this step's work and sleep.
    last = now;
    ++r.frames;
    r.seconds = now - start;
    // Work already done since now counts against the frame: at 60 frames per second, 5 ms of work
    // leaves about 11.7 ms to sleep, and an overlong frame sleeps not at all.
    double spare = FrameSeconds(mTargetFrameRate) - (Clock::MonotonicSeconds() - now);
    if (spare > 0.0) std::this_thread::sleep_for(std::chrono::duration<double>(spare));
  }
  r.quitRequested = mEngine.quitRequested();
  return r;
}
