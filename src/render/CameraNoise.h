#pragma once
// CameraNoise: a hand-held shake on a plain object (a camera's child, say). After all
// objects have moved each frame it sets the object's local position to the profile's
// position noise and its local rotation to the profile's orientation noise (Euler
// degrees), both scaled by amplitudeScale, on its own noise clock that runs at
// frequencyScale. Its three per-axis offsets are drawn from the presentation's random
// source on its first frame, so two shaking objects do not shake alike.

#include <memory>
#include <string>

#include <glm/vec3.hpp>

#include "platform/Component.h"
#include "platform/NoiseProfile.h"

class CameraNoise : public Component {
 public:
  static constexpr float kOffsetRange = 10000.0f;

  std::shared_ptr<const NoiseProfile> noiseProfile;
  float amplitudeScale = 1.0f;
  float frequencyScale = 1.0f;
  bool mInitialized = false;
  float mNoiseTime = 0.0f;
  glm::vec3 mNoiseOffsets{0.0f};

  // Picks the offsets and resets the noise clock.
  void Initialize();

  void SetNoiseProfilePath(const std::string& path);
  const std::string& noiseProfilePath() const { return mNoiseProfilePath; }

  static void Register();

 protected:
  void LateUpdate() override;

 private:
  std::string mNoiseProfilePath;
};
