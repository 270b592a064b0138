#pragma once
// AbilityUltraConcentratedOrder: at the trigger a physical hit of "atk_ratio" that
// ignores barriers on the living enemy that has dealt the most damage (the later one on
// a tie). When that enemy dies within "restrict_duration" seconds, from any source, the
// caster's living team attacks faster ("speed_up") for "effect_duration" seconds. No new
// cast while the window is open; the window outlives the caster.

#include "battle/ultras/AbilityUltra.h"

class AbilityUltraConcentratedOrder : public AbilityUltra {
 public:
  AbilityUltraConcentratedOrder();

  bool CanActivate() const override { return AbilityUltra::CanActivate() && !mApplying; }
  void Trigger() override;
  void TickEvenWhenDead(float timeslice) override;

  bool applying() const { return mApplying; }
  const BattlePawn* mark() const;

 protected:
  void Reset() override;
  void ApplyDamage();
  void ApplyEffect();

  Formula& mAtkRatio;
  Formula& mRestrictDuration;
  Formula& mEffectDuration;
  Formula& mSpeedUp;
  CastValue mApplyRestrictDuration{*this, mRestrictDuration};
  CastValue mApplyEffectDuration{*this, mEffectDuration};
  bool mApplying = false;
  float mTimer = 0.0f;
  Ref<BattlePawn> mMaxDamageTarget;
};
