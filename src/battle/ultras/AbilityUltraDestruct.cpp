#include "battle/ultras/AbilityUltraDestruct.h"

#include "battle/pawn/BattlePawn.h"
#include "platform/GameObject.h"

AbilityUltraDestruct::AbilityUltraDestruct() : AbilityUltra({-0.2f, 1.2f, 0.6f, true}), mAttackRatio(AddParam("atk")) {}

void AbilityUltraDestruct::Warmup() {
  mEffectAsset = PrepareEffect("E_Destruct");
  mSfxAsset = PrepareSfx("SFX_Destruct");
}

void AbilityUltraDestruct::BeginEffectCycle() {
  SetupEventAt(0.5f, [this] {
    BattlePawn* victim = target();
    if (!Lives(victim)) return;
    EffectAt(mEffectAsset, GroundSocket(*victim), *victim, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), 3.0f);
    PlaySfx(mSfxAsset, 1.0f);
    ApplyEffect(*victim, BattleEffectType::MovementSpeedDown, BattleEffectSpan::Timed, kSlowDuration, kSlowValue,
                false, true);
  });
  PlaySlowMotion();
}

void AbilityUltraDestruct::Trigger() { BlowLater(kBlowDelay, mAttackRatio, false, true); }
