#pragma once
// Gestures: turns the accelerometer into a smoothed device tilt, published as one
// process-wide rotation that parallax effects read every frame. Each axis is low-pass
// filtered; the resting attitude is the average of the last 128 samples taken every
// 0.2 s of scaled time (25.6 s), so the tilt shows only the recent departure from it,
// followed by `influence` (a slerp from straight ahead). rotation is the identity until
// a Gestures object has run, and keeps its last value after the object is gone.

#include <array>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "core/LowPassFilter.h"
#include "platform/Component.h"

class Gestures : public Component {
 public:
  static constexpr float sampleInterval = 0.2f;
  static constexpr int sampleTotal = 128;
  static constexpr int sampleRange = 128;
  static constexpr float sampleWeight = 0.0078125f;

  float influence = 0.125f;
  float smoothingValue = 0.2f;

  static const glm::quat& rotation() { return mRotation; }
  // Back to the identity (tests, teardown).
  static void Clear() { mRotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f); }

  glm::vec3 restingAcceleration() const { return mRestingAcceleration; }

  static void Register();

 protected:
  void Awake() override;
  void Update() override;

 private:
  static inline glm::quat mRotation{1.0f, 0.0f, 0.0f, 0.0f};

  bool mStarted = false;
  glm::vec3 mRestingAcceleration{0.0f};
  std::array<glm::vec3, sampleTotal> mAccelerationSamples{};
  int mLastSamplePointer = 0;
  glm::vec3 mForwardVector{0.0f, 0.0f, 1.0f};
  LowPassFilter filterX{0.2f}, filterY{0.2f}, filterZ{0.2f};
  float mSampleTimer = 0.0f;
};
