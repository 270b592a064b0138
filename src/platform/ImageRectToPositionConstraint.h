#pragma once
// Keeps its object over one spot of a raw image's texture while the image pans or zooms
// its UV rectangle, in LateUpdate. The image point of a UV rectangle centred on (u, v) is
// ((0.5 - u) × width, (0.5 - v) × height, 0) + the centre of the image's rectangle, in the
// image's own space: when the shown part moves right or up, the point moves left or down by
// the same share of the picture. The goal is that point + offset; the own local position
// jumps there (instantaneous) or eases by clamp01(scaled delta × spring) each frame.
// ReevaluateOffset(rect) makes the object's goal, for that framing, the local position it
// had when it was made.
// Users: ui/widgets (the hero portrait pager's overlay).

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/Component.h"
#include "platform/RawImage.h"
#include "platform/Ref.h"

class ImageRectToPositionConstraint : public Component {
 public:
  Ref<RawImage> target;
  float spring = 10.0f;
  bool instantaneous = false;
  glm::vec3 offset{0.0f};

  // offset = the stable location - the image point of uvRect (the picture's current one).
  void ReevaluateOffset(const glm::vec4& uvRect);
  // The image point of uvRect for the target's rectangle; zero without a target.
  glm::vec3 ImagePoint(const glm::vec4& uvRect) const;
  const glm::vec3& stableLocation() const { return mStableLocation; }

  static void Register();

 protected:
  void Awake() override;
  void LateUpdate() override;

 private:
  glm::vec3 mStableLocation{0.0f};
};
