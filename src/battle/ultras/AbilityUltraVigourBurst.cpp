/*
 * Trigger buffs the allies first and then plays the visuals, walking the ally list once for each.
 * Both walks use copied handles, so a unit that goes away midway leaves no dangling pointer.
 */
#include "battle/ultras/AbilityUltraVigourBurst.h"

#include "battle/ultras/AbilityUltraSupportApplier.h"

AbilityUltraVigourBurst::AbilityUltraVigourBurst()
    : AbilityUltra({0.15f, 1.0f, 0.6f, false}),
      mAtkUpRatio(AddParam("atk_up_ratio")),
      mDuration(AddParam("duration")) {}

void AbilityUltraVigourBurst::Warmup() {
  mEffectAssetSelf = PrepareEffect("E_VigourBurst_Self");
  mEffectAssetTarget = PrepareEffect("E_VigourBurst_Target");
}

void AbilityUltraVigourBurst::OnInit() {
  AbilityUltra::OnInit();
  // Comes after the base has been set up, and clears the cast state before the first trigger.
  Reset();
}

void AbilityUltraVigourBurst::Trigger() {
  Reset();
  ApplyEffect();
  PlayEffectSelf();
  if (!mPawn) return;
  // Tests for life again instead of reusing the buff's list, so only allies alive at this point
  // show the effect.
  for (const Ref<BattlePawn>& ally : AbilityUltraSupportApplier::Handles(mPawn->allies())) {
    if (Lives(ally.Get())) PlayEffectTarget(*ally.Get());
  }
}

void AbilityUltraVigourBurst::ApplyEffect() {
  if (!mPawn) return;
  for (const Ref<BattlePawn>& ally : AbilityUltraSupportApplier::Handles(mPawn->allies())) {
    // Fallen allies are skipped. The buff on the others is purgeable, so a purge may end it before
    // its duration, and replays do not record it.
    if (!Lives(ally.Get())) continue;
    (void)AbilityUltraSupportApplier::Timed(BattleEffectType::AttackUp, mApplyDuration, mApplyAtkUpRatio, true)
        .ApplyTo(*this, *mPawn, *ally.Get());
  }
}

void AbilityUltraVigourBurst::PlayEffectSelf() {
  if (mPawn) EffectAt(mEffectAssetSelf, GroundSocket(*mPawn), *mPawn, GroundRotation(*mPawn), 2.0f);
}

void AbilityUltraVigourBurst::PlayEffectTarget(BattlePawn& pawn) {
  EffectAt(mEffectAssetTarget, GroundSocket(pawn), pawn, GroundRotation(pawn), 2.5f);
}
