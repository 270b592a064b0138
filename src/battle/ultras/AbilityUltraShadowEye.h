#pragma once
// AbilityUltraShadowEye: a hit of "atk_ratio" of the caster weapon's own kind at the
// trigger on every enemy within "radius" of the caster; its effect shows at the target's
// chest as it stood when the cast began, 0.1 s after the trigger. Always in range.

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "battle/ultras/AbilityUltra.h"

class AbilityUltraShadowEye : public AbilityUltra {
 public:
  AbilityUltraShadowEye();

  bool overrideWeaponRange() const override { return true; }
  bool ignoreRange() const override { return true; }
  void Warmup() override;
  void Begin() override { TargetChestPlace(mPosition, mRotation); }
  void BeginEffectCycle() override;
  void Prepare() override {}
  void Trigger() override;

 protected:
  Formula& mAtkRatio;
  Formula& mRadius;
  std::shared_ptr<ABM::Request> mEffectAsset;
  std::shared_ptr<ABM::Request> mSfxAsset;
  glm::vec3 mPosition{0.0f};
  glm::quat mRotation{1.0f, 0.0f, 0.0f, 0.0f};
};
