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
}  // namespace

RunResult HeadlessRunner::Run(const RunLimits& limits) {
  RunResult r;
  while (!mEngine.quitRequested() && !LimitReached(limits, r)) {
    mEngine.Step(mFixedDelta);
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

RunResult WallClockRunner::Run(const RunLimits& limits) {
  RunResult r;
  const double start = Clock::MonotonicSeconds();
  double last = start;
  while (!mEngine.quitRequested() && !LimitReached(limits, r)) {
    double now = Clock::MonotonicSeconds();
    mEngine.Step(static_cast<float>(now - last));
    last = now;
    ++r.frames;
    r.seconds = now - start;
    double spare = FrameSeconds(mTargetFrameRate) - (Clock::MonotonicSeconds() - now);
    if (spare > 0.0) std::this_thread::sleep_for(std::chrono::duration<double>(spare));
  }
  r.quitRequested = mEngine.quitRequested();
  return r;
}
