#pragma once
// AbilityAutoAttackRanged: the auto attack of shooters and casters, in one of two styles
// set by its parameter text. A missile ("effect") gathers at the spell socket when the
// act begins, flies to the target with a decelerating projectile at the act trigger and
// hits on arrival. A beam ("path_effect") is stretched from chest to chest at the act
// trigger and hits at once; when the beam's effect has not loaded yet the shot hits
// without it. "hit_effect" replaces the standard hit effect. Clip draw, damage and
// charge: AbilityAutoAttackBase; a model without an attack clip shoots (beam or instant
// hit) at once and ends the act.

#include <memory>
#include <string_view>
#include <vector>

#include "battle/abilities/AbilityAutoAttackBase.h"
#include "platform/Ref.h"

class PathRenderer;
class VisualEffectHandler;

class AbilityAutoAttackRanged : public AbilityAutoAttackBase {
 public:
  AbilityAutoAttackRanged();
  ~AbilityAutoAttackRanged() override;

  void OnInit() override;
  void OnActivate() override;
  void OnDeactivate(bool abort) override;
  bool PlaySpecificHitEffect(DataStructure::BattleDamage& damage) override;
  void SerializeLine(std::string_view key, const std::vector<std::string_view>& fields) override;

  void OnGather();
  void OnUnleash();
  void OnActEnd() { mActEnded = true; }
  // The hit, at a missile's arrival (its object) or at once (null).
  void OnShouldApplyDamage(GameObject* missile);

  float dispatchSpeed() const { return mDispatchSpeed; }
  float pull() const { return mPull; }
  bool hasPath() const;
  bool usesPath() const { return mPathStyle; }
  bool usesMissile() const { return mEffectRequest != nullptr; }

 private:
  float mDispatchSpeed = 10.0f;
  float mPull = 1.0f;
  Ref<VisualEffectHandler> mEffect;
  std::shared_ptr<ABM::Request> mEffectRequest;
  std::shared_ptr<ABM::Request> mHitEffectRequest;
  std::shared_ptr<ABM::Request> mPathAsset;
  bool mPathStyle = false;
  Ref<PathRenderer> mPath;
  // Missiles in flight hold it weakly, so a missile outliving the ability hits no one.
  std::shared_ptr<AbilityAutoAttackRanged*> mSelf;
};
