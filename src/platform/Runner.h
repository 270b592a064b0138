#pragma once
// Drives the engine's frame loop. The headless runner steps a fixed delta as fast as
// the machine goes; the wall-clock runner steps with the real elapsed time, paced to the
// frame rate the game asks of the screen (its own default while the game leaves it to
// the platform). Both stop when the game asks to quit or a limit is reached.

#include <cstdint>
#include <functional>

class Engine;

struct RunLimits {
  int64_t maxFrames = -1;    // negative: no frame limit
  double maxSeconds = -1.0;  // unscaled seconds (simulated when headless); negative: none
};

// What a host does around each step (a window's events before it, pictures after it).
// beforeStep returning false ends the run (the window was closed) as a quit request.
struct RunHooks {
  std::function<bool()> beforeStep;
  std::function<void()> afterStep;
};

struct RunResult {
  int64_t frames = 0;
  double seconds = 0.0;
  bool quitRequested = false;
};

class HeadlessRunner {
 public:
  explicit HeadlessRunner(Engine& engine, float fixedDelta = 1.0f / 60.0f) : mEngine(engine), mFixedDelta(fixedDelta) {}
  RunResult Run(const RunLimits& limits, const RunHooks& hooks = {});

 private:
  Engine& mEngine;
  float mFixedDelta;
};

class WallClockRunner {
 public:
  explicit WallClockRunner(Engine& engine, int targetFrameRate = 60)
      : mEngine(engine), mTargetFrameRate(targetFrameRate) {}
  RunResult Run(const RunLimits& limits, const RunHooks& hooks = {});
  // The length of one frame: Screen::targetFrameRate() when the game set one above 0,
  // else the platform default (60 when that is not above 0 either).
  static double FrameSeconds(int platformDefault);

 private:
  Engine& mEngine;
  int mTargetFrameRate;
};
