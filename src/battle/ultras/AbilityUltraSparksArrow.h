#pragma once
// AbilityUltraSparksArrow: for "duration" seconds after the trigger each auto-attack hit
// of the caster on a living pawn adds a magic hit of "atk_ratio" on the cast target; a
// critical one adds one such hit per living enemy within "radius" of the struck pawn.

#include "battle/ultras/AbilityUltra.h"

class AbilityUltraSparksArrow : public AbilityUltra {
 public:
  AbilityUltraSparksArrow();

  void Trigger() override;
  void OnPostDealDamageOtherAbility(DataStructure::BattleDamage& damage) override;

  bool onStatus() const { return mOnStatus; }

 protected:
  void Reset() override;
  void ApplyDamage(const BattlePawn& struck);
  void ApplyAOEDamage(const BattlePawn& struck);

  Formula& mDuration;
  Formula& mAtkRatio;
  Formula& mRadius;
  CastValue mApplyDuration{*this, mDuration};
  CastValue mApplyAtkRatio{*this, mAtkRatio};
  CastValue mApplyRadius{*this, mRadius};
  bool mOnStatus = false;
};
