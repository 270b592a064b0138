#pragma once
// NoisyPosition: wobbles its object around the local position it had when enabled, each
// axis by its own sine noise profile evaluated at (timer × that axis's frequency scale)
// and multiplied by that axis's amplitude scale; an axis without a profile keeps the
// base. The timer starts at `offset`, plus a random value in [0, 999] with randomOffset
// (from the presentation's random source) so that copies wobble out of phase. Turned
// off (or hidden) it puts the object back on its base, so that showing it again does
// not take a wobbled place as the new base.
// Profiles are authored as {"octaves": [{"amplitude": a, "frequency": f}, ...],
// "absolute": bool}; null, or a value of another shape (logged), means no profile.

#include <optional>

#include <glm/vec3.hpp>

#include "core/SinNoiseProfile.h"
#include "platform/Component.h"

class NoisyPosition : public Component {
 public:
  std::optional<SinNoiseProfile> profileX, profileY, profileZ;
  bool randomOffset = true;
  float offset = 0.0f;
  glm::vec3 frequencyScale{1.0f, 1.0f, 1.0f};
  glm::vec3 amplitudeScale{1.0f, 1.0f, 1.0f};

  float timer() const { return mTimer; }
  const glm::vec3& basePosition() const { return mBasePosition; }

  static void Register();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void Apply();

  float mTimer = 0.0f;
  glm::vec3 mBasePosition{0.0f};
};
