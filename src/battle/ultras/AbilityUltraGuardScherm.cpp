/*
 * Supports the caster's allies in two passes, heals first and shields second, then plays one
 * effect on the caster. Both passes skip dead allies and check for life again, so the shield pass
 * goes by the state the heals left.
 */
#include "battle/ultras/AbilityUltraGuardScherm.h"

#include "battle/ultras/AbilityUltraSupportApplier.h"

AbilityUltraGuardScherm::AbilityUltraGuardScherm()
    : AbilityUltra(InstantStrikeSlowMotion(false)),
      mHealRatio(AddParam("heal_ratio")),
      mDuration(AddParam("duration")) {}

void AbilityUltraGuardScherm::Warmup() { mEffectAsset = PrepareEffect("E_GuardScherm"); }

void AbilityUltraGuardScherm::Trigger() {
  Reset();
  ApplyHeal();
  ApplyShield();
  PlayEffect();
}

void AbilityUltraGuardScherm::ApplyHeal() {
  if (!mPawn) return;
  // Walks a copy of the handles, so a change of the ally list during the heals cannot invalidate
  // the loop.
  const std::vector<Ref<BattlePawn>> allies(mPawn->allies().begin(), mPawn->allies().end());
  for (const Ref<BattlePawn>& ally : allies) {
    if (!Lives(ally.Get())) continue;
    // The draw is made inside the loop, so allies healed by the same cast can get different
    // amounts.
    const float value = AbilityUltraSupportApplier::AttackDraw(*mPawn) * mApplyHealRatio;
    (void)AbilityUltraSupportApplier::CasterHeal(*mPawn, value).ApplyTo(*this, *mPawn, *ally.Get());
  }
}

void AbilityUltraGuardScherm::ApplyShield() {
  if (!mPawn) return;
  const std::vector<Ref<BattlePawn>> allies(mPawn->allies().begin(), mPawn->allies().end());
  for (const Ref<BattlePawn>& ally : allies) {
    if (!Lives(ally.Get())) continue;
    (void)AbilityUltraSupportApplier{BattleEffectType::Shield, BattleEffectSpan::Timed, mApplyDuration}.ApplyTo(
        *this, *mPawn, *ally.Get());
  }
}

void AbilityUltraGuardScherm::PlayEffect() {
  if (!mPawn) return;
  EffectAt(mEffectAsset, ChestSocket(*mPawn), *mPawn, GroundRotation(*mPawn), 2.0f);
}
