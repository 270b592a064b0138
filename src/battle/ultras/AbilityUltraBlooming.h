#pragma once
// AbilityUltraBlooming: a hit with "atk_ratio" at the trigger on every living enemy
// inside a straight band of "width" that runs from the caster toward its target (its
// facing without one), on the ground plane.

#include <glm/vec3.hpp>

#include "battle/ultras/AbilityUltra.h"

class AbilityUltraBlooming : public AbilityUltra {
 public:
  AbilityUltraBlooming();

  void Trigger() override;

  // Whether the ground-plane offset lies ahead along the unit direction and within half
  // the width of its line.
  static bool InBand(const glm::vec3& offset, const glm::vec3& direction, float width);

 protected:
  // The band's direction on the ground plane: toward the target, else the caster's facing.
  glm::vec3 BandDirection() const;

  Formula& mAtkRatio;
  Formula& mWidth;
  CastValue mApplyAtkRatio{*this, mAtkRatio};
  CastValue mApplyWidth{*this, mWidth};
};
