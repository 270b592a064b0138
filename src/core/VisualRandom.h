#pragma once
// VisualRandom: the random source of presentation only (text jitter, clip variants,
// effect scatter, voice-over picks). It never draws from the engine's generator
// (Random), which battle choices also read, so what is shown and heard can never
// move a battle's result or a replay. Starts from a fixed seed, so a headless run
// shows the same jitter every time; tests may install a source of their own.
// Main thread only.

#include <memory>

class RandomSource;

class VisualRandom {
 public:
  static float Value();                  // [0, 1], both ends reachable
  static float Range(float a, float b);  // between a and b, both ends reachable; either order
  static int Range(int a, int b);        // [a, b); a when b <= a

  // Null goes back to the fixed-seed generator, restarted.
  static void Install(std::shared_ptr<RandomSource> source);
};
