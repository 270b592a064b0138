#include "battle/ultras/AbilityUltraHeavyAttack3.h"

#include "battle/pawn/BattlePawn.h"
#include "platform/GameObject.h"

AbilityUltraHeavyAttack3::AbilityUltraHeavyAttack3()
    : AbilityUltra({0.05f, 0.6f, 0.7f, true}), mAttackRatio(AddParam("atk")) {}

void AbilityUltraHeavyAttack3::Warmup() {
  mEffectAsset = PrepareEffect("E_HeavyAttack3_1");
  mSfxAsset = PrepareSfx("SFX_HeavyAttack3");
}

void AbilityUltraHeavyAttack3::BeginEffectCycle() {
  SetupEventAt(-0.1f, [this] {
    BattlePawn* victim = target();
    if (!Lives(victim)) return;
    EffectAt(mEffectAsset, ChestSocket(*victim), *victim, GroundRotation(*victim), 3.0f);
    PlaySfx(mSfxAsset, 1.0f);
  });
  PlaySlowMotion();
}

void AbilityUltraHeavyAttack3::Trigger() { BlowLater(kBlowDelay, mAttackRatio, false, true); }
