/*
 * Warmup prepares the assets, BeginEffectCycle schedules PlayEffect, and mEffect holds the running
 * aura until RemoveVisualEffect fades it.
 */
#include "battle/ultras/AbilityUltraDrive.h"

#include "battle/pawn/BattlePawn.h"
#include "battle/ultras/AbilityUltraSupportApplier.h"
#include "platform/GameObject.h"

// Only the pointers to the names are kept, so the strings must last until Warmup has read them;
// literals do.
AbilityUltraDrive::AbilityUltraDrive(const SlowMotion& slowMotion, const char* effectName, const char* sfxName)
    : AbilityUltra(slowMotion), mEffectName(effectName), mSfxName(sfxName) {}

void AbilityUltraDrive::Warmup() {
  mEffectAsset = PrepareEffect(mEffectName);
  mSfxAsset = PrepareSfx(mSfxName);
}

void AbilityUltraDrive::BeginEffectCycle() {
  SetupEventAt(0.1f, [this] { PlayEffect(); });
  PlaySlowMotion();
}

void AbilityUltraDrive::PlayEffect() {
  // mEffect holds one aura, so an earlier one is faded before its handle is overwritten.
  RemoveVisualEffect();
  if (!mPawn) return;
  GameObject* ground = GroundSocket(*mPawn);
  mEffect = PlayEffectAttachedToTransformWithHandler(mEffectAsset, ground ? ground : &mPawn->gameObject());
  PlaySfx(mSfxAsset, 1.0f);
}

void AbilityUltraDrive::RemoveVisualEffect() { AbilityUltraSupportApplier::FadeAura(mEffect, 1.5f); }
