#pragma once
// AbilityUltraShadowBurst: marks where its target's chest is when the cast begins (the
// previous spot without a living target); 3 s after the trigger every enemy in reach
// within "range" of that spot takes a magic and then a physical blow of "atk_ratio" and
// cannot gain ultra charge for "duration" seconds. The burst comes from the
// process-wide timer. Team 1 slows the game for 1.0 s at 0.7 from 0.15 s before the
// trigger.

#include <glm/vec3.hpp>

#include "battle/ultras/AbilityUltra.h"

class AbilityUltraShadowBurst : public AbilityUltra {
 public:
  static constexpr float kDelay = 3.0f;

  AbilityUltraShadowBurst();

  void Warmup() override { mEffectAsset = PrepareEffect("E_ShadowBurst"); }
  void Begin() override;
  void Trigger() override;

  const glm::vec3& position() const { return mPosition; }

 protected:
  void ApplyEffect(const glm::vec3& centre);
  void DoDamage(BattlePawn& target, float multiplier, bool magic);
  void StopEnemyUltraCharge(BattlePawn& target, Formula& duration);

  std::shared_ptr<ABM::Request> mEffectAsset;
  Formula& mAttackRatio;
  Formula& mDuration;
  Formula& mRange;
  glm::vec3 mPosition{0.0f};
};
