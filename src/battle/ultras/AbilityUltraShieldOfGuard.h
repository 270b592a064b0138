#pragma once
// AbilityUltraShieldOfGuard: for "duration" seconds every enemy is drawn onto the caster
// (a taunt of priority 0), the caster heals "heal_over_time" of its maximum hit points
// per second, and a share "absorb_heal_ratio" of every effective damage it takes is
// gathered; when the guard ends the caster heals by what was gathered, never
// critically. The caster's charge gain pauses as long. Either team slows the game for
// 1.2 s at 0.5 from 0.1 s before the trigger.

#include "battle/ultras/AbilityUltra.h"

class AbilityUltraShieldOfGuard : public AbilityUltra {
 public:
  AbilityUltraShieldOfGuard();

  void Warmup() override {}
  void Trigger() override;
  void OnPostTakeDamage(DataStructure::BattleDamage& damage) override;

  bool onStatus() const { return mOnStatus; }
  float absorbValue() const { return mAbsorbValue; }

 protected:
  void Reset() override;
  void ApplyEffect();
  void EndEffect();

  Formula& mHealOverTime;
  Formula& mDuration;
  Formula& mAbsorbHealRatio;
  CastValue mApplyHealOverTime{*this, mHealOverTime};
  CastValue mApplyDuration{*this, mDuration};
  CastValue mApplyAbsorbHealRatio{*this, mAbsorbHealRatio};
  bool mOnStatus = false;
  float mAbsorbValue = 0.0f;
};
