/*
 * Runs a cast entirely from the strike values a derived class passes in: assets at warmup, effect
 * stage and slow motion in the effect cycle, the blow from the trigger.
 */
#include "battle/ultras/AbilityUltraHeavyStrike.h"

#include "battle/pawn/BattlePawn.h"
#include "platform/GameObject.h"

AbilityUltraHeavyStrike::AbilityUltraHeavyStrike(const Strike& strike)
    : AbilityUltra(strike.slowMotion), mAttackRatio(AddParam("atk")), mStrike(strike) {}

void AbilityUltraHeavyStrike::Warmup() {
  // The names are kept as plain pointers, so they must outlive the ability, as string literals do.
  mEffectAsset = PrepareEffect(mStrike.effect);
  mSfxAsset = PrepareSfx(mStrike.sfx);
}

void AbilityUltraHeavyStrike::BeginEffectCycle() {
  SetupEventAt(mStrike.effectStageAt, [this] {
    // Looked up when the event fires, so a target that changed or died since the setup is
    // respected.
    BattlePawn* victim = target();
    if (!Lives(victim)) return;
    EffectStage(*victim);
  });
  PlaySlowMotion();
}

void AbilityUltraHeavyStrike::EffectStage(BattlePawn& victim) {
  EffectAtChestFacingFromCaster(mEffectAsset, victim, 3.0f);
  PlaySfx(mSfxAsset, 1.0f);
}

void AbilityUltraHeavyStrike::Trigger() { BlowLater(mStrike.blowDelay, mAttackRatio, mStrike.contact, mStrike.magic); }
