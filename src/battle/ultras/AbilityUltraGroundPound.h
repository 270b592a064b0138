#pragma once
// AbilityUltraGroundPound: a contact pound of the circle of "radius" (plus each enemy's
// model radius) around the spot where the cast began. Enemies are caught at the trigger
// and hit 0.3 s later while they live.

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "battle/ultras/AbilityUltra.h"

class AbilityUltraGroundPound : public AbilityUltra {
 public:
  static constexpr float referenceRadius = 4.5f;  // the radius the pound effect is made for
  static constexpr float kDamageDelay = 0.3f;

  AbilityUltraGroundPound();

  void Warmup() override;
  void Begin() override;
  void BeginEffectCycle() override;
  void Trigger() override;

  const glm::vec3& activatePosition() const { return mActivatePosition; }

 protected:
  void DamageStep();

  Formula& mRadius;
  Formula& mAttackRatio;
  std::shared_ptr<ABM::Request> mWarningEffectAsset;
  std::shared_ptr<ABM::Request> mPoundEffectAsset;
  std::shared_ptr<ABM::Request> mSfxAsset;
  glm::vec3 mActivatePosition{0.0f};
  glm::quat mActivateRotation{1.0f, 0.0f, 0.0f, 0.0f};
  std::vector<Ref<BattlePawn>> mCaughtEnemies;
};
