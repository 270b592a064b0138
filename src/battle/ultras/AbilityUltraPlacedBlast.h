#pragma once
// AbilityUltraPlacedBlast: the base of the blasts that hit every enemy within "radius" of
// the caster at the trigger with "atk_ratio" (evaluated per hit), of the caster weapon's
// kind or magic as the class says; their effect and sound show 0.1 s after the trigger at
// the target's chest as it stood when the cast began.

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "battle/ultras/AbilityUltra.h"

class AbilityUltraPlacedBlast : public AbilityUltra {
 public:
  bool overrideWeaponRange() const override { return true; }
  void Warmup() override;
  void Begin() override { TargetChestPlace(mPosition, mRotation); }
  void BeginEffectCycle() override;
  void Trigger() override;

  const glm::vec3& position() const { return mPosition; }

 protected:
  AbilityUltraPlacedBlast(const char* effect, const char* sfx, bool forceMagic);

  Formula& mAtkRatio;
  Formula& mRadius;
  std::shared_ptr<ABM::Request> mEffectAsset;
  std::shared_ptr<ABM::Request> mSfxAsset;
  glm::vec3 mPosition{0.0f};
  glm::quat mRotation{1.0f, 0.0f, 0.0f, 0.0f};

 private:
  const char* mEffect;
  const char* mSfx;
  bool mForceMagic;
};
