/*
 * Alternates between waiting and flashing on one countdown, mTimer. Each time it drops below zero,
 * Update flips mFlashing, registers or unregisters the applier and draws the next duration. Start
 * has to create the generator before the first draw, and the order of draws decides what a given
 * seed produces.
 */
#include "render/PostProcessThunderstorm.h"

#include "platform/Clock.h"
#include "platform/SeededRandom.h"
#include "platform/Time.h"

// Defined here, where SeededRandom is a complete type, as the unique_ptr needs for deletion.
PostProcessThunderstorm::PostProcessThunderstorm() = default;
PostProcessThunderstorm::~PostProcessThunderstorm() = default;

void PostProcessThunderstorm::Register() {
  auto r = ComponentRegistry::Register<PostProcessThunderstorm>("PostProcessThunderstorm");
  (void)RegisterApplierProperties(r)
      .Property("flashDurationMin", &PostProcessThunderstorm::flashDurationMin)
      .Property("flashDurationMax", &PostProcessThunderstorm::flashDurationMax)
      .Property("flashIntervalMin", &PostProcessThunderstorm::flashIntervalMin)
      .Property("flashIntervalMax", &PostProcessThunderstorm::flashIntervalMax)
      .Property("numConsecutiveFlashes", &PostProcessThunderstorm::numConsecutiveFlashes)
      .Property("minLongInterval", &PostProcessThunderstorm::minLongInterval)
      .Property("maxLongInterval", &PostProcessThunderstorm::maxLongInterval)
      .Property("seed", &PostProcessThunderstorm::seed);
}

float PostProcessThunderstorm::Range(float min, float max) {
  return min + (max - min) * static_cast<float>(mRandom->NextDouble());
}

int PostProcessThunderstorm::BurstSize() {
  // A limit of 4 yields 1, 2 or 3 flashes; a limit of 1 or less uses up no draw.
  if (numConsecutiveFlashes <= 1) return 1;
  return mRandom->Next(1, numConsecutiveFlashes);
}

void PostProcessThunderstorm::Start() {
  // The mask keeps the low 31 bits, so the cast never gives a negative seed.
  const int32_t s = seed != 0 ? seed : static_cast<int32_t>(Clock::UtcNowTicks() & 0x7FFFFFFF);
  mRandom = std::make_unique<SeededRandom>(s);
  mPostProcessLayer = Ref<Glintpass::GlintpassPostProcess>(GetPostProcessLayer());
  mTimer = Range(minLongInterval, maxLongInterval);
  mRemainingFlashes = BurstSize();
  mFlashing = false;
}

void PostProcessThunderstorm::Update() {
  if (!mRandom) return;
  mTimer -= Time::deltaTime();
  // One Update makes at most one change of phase, and time past zero is dropped because the timer
  // is set anew.
  if (!(mTimer < 0.0f)) return;
  if (!mFlashing) {
    mFlashing = true;
    // A stage may start before the camera that carries the pass: looked for again.
    if (!mPostProcessLayer) mPostProcessLayer = Ref<Glintpass::GlintpassPostProcess>(GetPostProcessLayer());
    RegisterWithPass();
    mTimer = Range(flashDurationMin, flashDurationMax);
    return;
  }
  mFlashing = false;
  UnregisterFromPass();
  // In a burst of 2, the first flash leaves 1 and a short interval follows; the second leaves 0,
  // so a new burst is drawn after a long pause.
  if (--mRemainingFlashes <= 0) {
    mRemainingFlashes = BurstSize();
    mTimer = Range(minLongInterval, maxLongInterval);
  } else {
    mTimer = Range(flashIntervalMin, flashIntervalMax);
  }
}
