#pragma once
// PostProcessThunderstorm: lightning as a post-process setting applier. After a long
// pause (minLongInterval..maxLongInterval seconds) comes a burst of 1 to
// numConsecutiveFlashes - 1 flashes (1 when that is 1 or less); each flash keeps the
// applier registered for flashDurationMin..flashDurationMax seconds, with
// flashIntervalMin..flashIntervalMax between the flashes of a burst, then a new long pause.
// A flash's brightness comes from the applier's settings and extras, its attack and
// release from transitionSpeed. Runs on scaled game time; finds the pass when it starts,
// and again at each flash while it has none (a stage may start before the camera that
// carries the pass); without one the timers run and nothing registers.
//
// Its draws come from a generator of its own, seeded by `seed`, or from the clock service
// when `seed` is 0, never from the engine generator that battles also read, so a storm
// changes no battle and a seeded one repeats.
//
// Template: {"type": "PostProcessThunderstorm", "properties": {"settings": "PostProcess/LightningFlash",
//   "priority": 20, "transitionSpeed": 25, "flashDurationMin": 0.05, "flashDurationMax": 0.12,
//   "flashIntervalMin": 0.08, "flashIntervalMax": 0.25, "numConsecutiveFlashes": 4,
//   "minLongInterval": 6, "maxLongInterval": 14, "seed": 7}}
// Users: the rainy campaign stage.

#include <cstdint>
#include <memory>

#include "render/PostProcessSettingApplier.h"

class SeededRandom;

class PostProcessThunderstorm : public PostProcessSettingApplier {
 public:
  PostProcessThunderstorm();
  ~PostProcessThunderstorm() override;

  float flashDurationMin = 0.05f;
  float flashDurationMax = 0.12f;
  float flashIntervalMin = 0.08f;
  float flashIntervalMax = 0.25f;
  int numConsecutiveFlashes = 4;  // exclusive upper bound of a burst
  float minLongInterval = 6.0f;
  float maxLongInterval = 14.0f;
  int seed = 0;  // 0: from the clock service

  float timer() const { return mTimer; }
  int remainingFlashes() const { return mRemainingFlashes; }
  bool flashing() const { return mFlashing; }

  static void Register();

 protected:
  void Start() override;
  void Update() override;

 private:
  float Range(float min, float max);
  int BurstSize();

  std::unique_ptr<SeededRandom> mRandom;
  float mTimer = 0.0f;
  int mRemainingFlashes = 0;
  bool mFlashing = false;
};
