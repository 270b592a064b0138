#pragma once
// AbilityUltraSparksArrow: for "duration" seconds after the trigger each auto-attack hit
// of the caster on a living pawn adds a magic hit of "atk_ratio" on the cast target; a
// critical one adds one such hit per living enemy within "radius" of the struck pawn.

#include "battle/ultras/AbilityUltra.h"

class AbilityUltraSparksArrow : public AbilityUltra {
 public:
  AbilityUltraSparksArrow();

  void BeginEffectCycle() override { InstantStrikeSlowMotion(false); }
  void Trigger() override;
  void OnPostDealDamageOtherAbility(DataStructure::BattleDamage& damage) override;

  bool onStatus() const { return mOnStatus; }

 protected:
  void Reset();
  void ApplyDamage(const BattlePawn& struck);
  void ApplyAOEDamage(const BattlePawn& struck);

  Formula& mDuration;
  Formula& mAtkRatio;
  Formula& mRadius;
  float mApplyDuration = 0.0f;
  float mApplyAtkRatio = 0.0f;
  float mApplyRadius = 0.0f;
  bool mOnStatus = false;
};
