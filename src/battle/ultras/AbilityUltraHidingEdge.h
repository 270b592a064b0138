#pragma once
// AbilityUltraHidingEdge: the caster gains "dodge_up_ratio" evasion for "duration"
// seconds, and in that time every hit it dodges brings one physical ranged counter-blow
// of "atk_ratio" on the living attacker. Counter-blows are marked insignificant and
// insignificant hits bring none, so two casters never answer each other without end.
// Either team slows the game for 0.3 s at 0.8 from 0.15 s before the trigger.

#include "battle/ultras/AbilityUltra.h"

class AbilityUltraHidingEdge : public AbilityUltra {
 public:
  AbilityUltraHidingEdge();

  void Warmup() override;
  void OnInit() override;
  void Trigger() override;
  void OnPostTakeDamage(DataStructure::BattleDamage& damage) override;

  bool onStatus() const { return mOnStatus; }

 protected:
  void ApplyEffect();
  void PlayEffect2();
  void ApplyDamage(BattlePawn& pawn);
  void PlayEffect1(BattlePawn& pawn);

  Formula& mDodgeUpRatio;
  Formula& mDuration;
  Formula& mAtkRatio;
  CastValue mApplyDodgeUpRatio{*this, mDodgeUpRatio};
  CastValue mApplyDuration{*this, mDuration};
  CastValue mApplyAtkRatio{*this, mAtkRatio};
  bool mOnStatus = false;
  std::shared_ptr<ABM::Request> mEffectAsset_1;
  std::shared_ptr<ABM::Request> mEffectAsset_2;
};
