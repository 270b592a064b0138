/*
 * Warmup prepares the effect named by the derived class; Trigger shows it on the target and then
 * applies the removal as a battle effect of type mRemoval.
 */
#include "battle/ultras/AbilityUltraEffectRemoval.h"

#include "battle/ultras/AbilityUltraSupportApplier.h"

// This form leaves slow motion at the AbilityUltra default. The effect name is kept as a pointer
// and must stay valid until Warmup.
AbilityUltraEffectRemoval::AbilityUltraEffectRemoval(const char* effect, BattleEffectType removal)
    : mEffect(effect), mRemoval(removal) {}

AbilityUltraEffectRemoval::AbilityUltraEffectRemoval(const SlowMotion& slowMotion, const char* effect,
                                                     BattleEffectType removal)
    : AbilityUltra(slowMotion), mEffect(effect), mRemoval(removal) {}

void AbilityUltraEffectRemoval::Warmup() { mEffectAsset = PrepareEffect(mEffect); }

void AbilityUltraEffectRemoval::Trigger() {
  BattlePawn* receiver = target();
  if (!mPawn || !Lives(receiver)) return;
  (void)AbilityUltraSupportApplier::EffectAtSocketPose(mEffectAsset, ChestSocket(*receiver), *receiver, 1.5f);
  (void)AbilityUltraSupportApplier{mRemoval}.ApplyTo(*this, *mPawn, *receiver);
}
