#pragma once
// AbilityUltraLunarEclipse: for "duration" seconds after the trigger, once per
// "interval", a magic hit of "atk_ratio" on every living enemy within "radius" of the
// spot where the living target stood when the cast began, and a purgeable healing cut
// ("heal_down_ratio") on them for one interval. "heal_ratio" of each effective hit's
// damage is shared out as healing over the caster's living team. Steps need a living
// caster.

#include <glm/vec3.hpp>

#include "battle/ultras/AbilityUltra.h"

class AbilityUltraLunarEclipse : public AbilityUltra {
 public:
  AbilityUltraLunarEclipse();

  void Begin() override;
  void Trigger() override;
  void Tick(float timeslice) override;
  void OnPostDealDamage(DataStructure::BattleDamage& damage) override;

  bool onStatus() const { return mOnStatus; }

 protected:
  std::vector<Ref<BattlePawn>> SelectTargets(const glm::vec3& centre) const;
  void ApplyDamage(const std::vector<Ref<BattlePawn>>& targets);
  void ApplyEffect(const std::vector<Ref<BattlePawn>>& targets);
  void ApplyHeal(float amount);

  Formula& mAtkRatio;
  Formula& mInterval;
  Formula& mHealDownRatio;
  Formula& mDuration;
  Formula& mHealRatio;
  Formula& mRadius;
  CastValue mApplyAtkRatio{*this, mAtkRatio};
  CastValue mApplyInterval{*this, mInterval};
  CastValue mApplyHealDownRatio{*this, mHealDownRatio};
  CastValue mApplyDuration{*this, mDuration};
  CastValue mApplyHealRatio{*this, mHealRatio};
  CastValue mApplyRadius{*this, mRadius};
  glm::vec3 mPosition{0.0f};
  bool mOnStatus = false;
  float mTimer = 0.0f;
};
