#pragma once
// AbilityUltraOffenseDrive: for "duration" seconds the caster attacks "atk" harder and
// "speed" faster, shrugs off negative effects, and every hit of its other abilities
// cannot be dodged and stuns its target. The stun is credited to the caster's Overpower
// passive when it has one (so that passive's bonus against stunned targets applies),
// else to this ultra. A re-cast refreshes the buffs instead of stacking them. The aura
// follows the caster from 0.1 s before the trigger until the duration has passed; team
// 1 slows the game for 0.8 s at 0.6 from 0.05 s before the trigger.

#include "battle/ultras/AbilityUltraDrive.h"

class AbilityUltraOffenseDrive : public AbilityUltraDrive {
 public:
  AbilityUltraOffenseDrive();

  void Trigger() override;
  void OnPreDealDamageCalcOtherAbility(DataStructure::BattleDamageCalc& calc) override;
  void OnPostDealDamageOtherAbility(DataStructure::BattleDamage& damage) override;

  float effectEndTime() const { return mEffectEndTime; }

 protected:
  bool Driving() const;

  Formula& mAttackBuff;
  Formula& mSpeedBuff;
  Formula& mDuration;
  float mEffectEndTime = 0.0f;
};
