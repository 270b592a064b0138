#include "battle/ultras/AbilityUltraHeavyAttack1.h"

#include "battle/pawn/BattlePawn.h"
#include "platform/GameObject.h"

AbilityUltraHeavyAttack1::AbilityUltraHeavyAttack1()
    : AbilityUltra({0.05f, 0.8f, 0.4f, true}), mAttackRatio(AddParam("atk")) {}

void AbilityUltraHeavyAttack1::Warmup() {
  mEffectAsset = PrepareEffect("E_HeavyAttack1");
  mSfxAsset = PrepareSfx("SFX_HeavyAttack1");
}

void AbilityUltraHeavyAttack1::BeginEffectCycle() {
  SetupEventAt(-0.1f, [this] {
    BattlePawn* victim = target();
    if (!Lives(victim)) return;
    EffectAtChestFacingFromCaster(mEffectAsset, *victim, 3.0f);
    PlaySfx(mSfxAsset, 1.0f);
  });
  PlaySlowMotion();
}

void AbilityUltraHeavyAttack1::Trigger() { BlowLater(kBlowDelay, mAttackRatio, true, false); }
