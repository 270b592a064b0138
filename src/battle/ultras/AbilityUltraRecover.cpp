/*
 * Heals the target by a share of the caster's attack, after starting the effect and sound.
 */
#include "battle/ultras/AbilityUltraRecover.h"

#include "battle/ultras/AbilityUltraSupportApplier.h"
#include "platform/GameObject.h"

AbilityUltraRecover::AbilityUltraRecover() : mHealRatio(AddParam("heal_ratio")) {}

void AbilityUltraRecover::Warmup() {
  mEffectAsset = PrepareEffect("E_Recover");
  mSfxAsset = PrepareSfx("SFX_Recover");
}

void AbilityUltraRecover::Trigger() {
  BattlePawn* receiver = target();
  if (!mPawn || !Lives(receiver)) return;
  EffectAt(mEffectAsset, ChestSocket(*receiver), *receiver, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), 1.5f);
  PlaySfx(mSfxAsset, 1.0f);
  // A draw of 120 with a ratio of 1.5 heals 180 before any critical. The draw is made only once
  // the receiver is known to live.
  const float value = AbilityUltraSupportApplier::AttackDraw(*mPawn) * mHealRatio.Evaluate(this);
  (void)AbilityUltraSupportApplier::CasterHeal(*mPawn, value).ApplyTo(*this, *mPawn, *receiver);
}
