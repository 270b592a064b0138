#pragma once
// AbilityUltraOffenseDrive: for "duration" seconds the caster attacks "atk" harder and
// "speed" faster, shrugs off negative effects, and every hit of its other abilities
// cannot be dodged and stuns its target. The stun is credited to the caster's Overpower
// passive when it has one (so that passive's bonus against stunned targets applies),
// else to this ultra. A re-cast refreshes the buffs instead of stacking them. The aura
// follows the caster from 0.1 s before the trigger until the duration has passed; team
// 1 slows the game for 0.8 s at 0.6 from 0.05 s before the trigger.

#include "battle/presentation/VisualEffectHandler.h"
#include "battle/ultras/AbilityUltra.h"
#include "platform/Ref.h"

class AbilityUltraOffenseDrive : public AbilityUltra {
 public:
  AbilityUltraOffenseDrive();

  bool hasDuration() const override { return true; }
  bool specialStackRule() const override { return true; }
  void Warmup() override;
  void BeginEffectCycle() override;
  void Prepare() override {}
  void Trigger() override;
  void OnAbort() override { RemoveVisualEffect(); }
  void ClearVisualEffects() override { RemoveVisualEffect(); }
  void OnPreDealDamageCalcOtherAbility(DataStructure::BattleDamageCalc& calc) override;
  void OnPostDealDamageOtherAbility(DataStructure::BattleDamage& damage) override;

  VisualEffectHandler* effect() const { return mEffect.Get(); }
  float effectEndTime() const { return mEffectEndTime; }

 protected:
  void PlayEffect();
  void RemoveVisualEffect();
  bool Driving() const;

  Formula& mAttackBuff;
  Formula& mSpeedBuff;
  Formula& mDuration;
  std::shared_ptr<ABM::Request> mEffectAsset;
  std::shared_ptr<ABM::Request> mSfxAsset;
  Ref<VisualEffectHandler> mEffect;
  float mEffectEndTime = 0.0f;
};
