#pragma once
// AbilityUltraBramblePhantom: at the trigger a thorn flies from the caster's hand at the
// living target (no thorn while its effect is not loaded) and the caster's evasion rises
// by "dodge_up_ratio" for "duration" seconds. On arrival the thorn explodes at the
// target's chest and a physical hit of "atk_ratio" lands while the target lives.

#include <map>

#include <glm/vec3.hpp>

#include "battle/ultras/AbilityUltra.h"
#include "platform/Ref.h"

class GameObject;

class AbilityUltraBramblePhantom : public AbilityUltra {
 public:
  static constexpr float kSpeed = 15.0f;
  static constexpr float kFade = 0.5f;

  AbilityUltraBramblePhantom();

  void Warmup() override;
  void Trigger() override;
  void OnRelease() override;

  size_t inFlight() const { return mDispatchedEffects.size(); }

 protected:
  void OnUnleash();
  void OnApplyShootedEffect(GameObject* projectile, const glm::vec3& position);

  Formula& mAtkRatio;
  Formula& mDodgeUpRatio;
  Formula& mDuration;
  CastValue mApplyAtkRatio{*this, mAtkRatio};
  CastValue mApplyDodgeUpRatio{*this, mDodgeUpRatio};
  CastValue mApplyDuration{*this, mDuration};
  std::shared_ptr<ABM::Request> mTrailEffect;
  std::shared_ptr<ABM::Request> mExplosionEffect;
  std::map<GameObject*, Ref<BattlePawn>> mDispatchedEffects;
};
