#include "battle/ultras/AbilityUltraHeavyAttack2.h"

#include "battle/pawn/BattlePawn.h"
#include "platform/GameObject.h"

AbilityUltraHeavyAttack2::AbilityUltraHeavyAttack2()
    : AbilityUltra({0.05f, 0.6f, 0.3f, true}), mAttackRatio(AddParam("atk")) {}

void AbilityUltraHeavyAttack2::Warmup() {
  mEffectAsset = PrepareEffect("E_HeavyAttack2");
  mSfxAsset = PrepareSfx("SFX_HeavyAttack2");
}

void AbilityUltraHeavyAttack2::BeginEffectCycle() {
  SetupEventAt(-0.1f, [this] {
    BattlePawn* victim = target();
    if (!Lives(victim)) return;
    EffectAtChestFacingFromCaster(mEffectAsset, *victim, 3.0f);
    PlaySfx(mSfxAsset, 1.0f);
  });
  PlaySlowMotion();
}

void AbilityUltraHeavyAttack2::Trigger() { BlowLater(kBlowDelay, mAttackRatio, false, false); }
