#pragma once
// AbilityUltraSmokeScreen: a magic hit of "atk_ratio" at the trigger on every enemy
// within "radius" of the caster; the smoke shows at the target's chest as it stood when
// the cast began, 0.1 s after the trigger. Cast from up to 20 away.

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "battle/ultras/AbilityUltra.h"

class AbilityUltraSmokeScreen : public AbilityUltra {
 public:
  AbilityUltraSmokeScreen();

  bool overrideWeaponRange() const override { return true; }
  float maxRange() const override { return 20.0f; }
  void Warmup() override;
  void Begin() override { TargetChestPlace(mPosition, mRotation); }
  void BeginEffectCycle() override;
  void Prepare() override {}
  void Trigger() override;

  const glm::vec3& position() const { return mPosition; }

 protected:
  Formula& mAtkRatio;
  Formula& mRadius;
  std::shared_ptr<ABM::Request> mEffectAsset;
  std::shared_ptr<ABM::Request> mSfxAsset;
  glm::vec3 mPosition{0.0f};
  glm::quat mRotation{1.0f, 0.0f, 0.0f, 0.0f};
};
