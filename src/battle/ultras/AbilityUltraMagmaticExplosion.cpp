/*
 * Trigger just shows the wind-up and sets three timers of equal length, for the explosion's look,
 * its hits and the raised damage taking.
 */
#include "battle/ultras/AbilityUltraMagmaticExplosion.h"

#include "battle/pawn/BattlePawn.h"
#include "platform/GameObject.h"

AbilityUltraMagmaticExplosion::AbilityUltraMagmaticExplosion()
    : AbilityUltra(InstantStrikeSlowMotion(false)),
      mAtkRatio(AddParam("atk_ratio")),
      mDamageTakingUpRatio(AddParam("damage_taking_up_ratio")) {}

void AbilityUltraMagmaticExplosion::Warmup() {
  mReadyAsset = PrepareEffect("E_MagmaticExplosion_Ready");
  mExplosionAsset = PrepareEffect("E_MagmaticExplosion");
}

void AbilityUltraMagmaticExplosion::Trigger() {
  Reset();
  if (!mPawn) return;
  EffectAt(mReadyAsset, GroundSocket(*mPawn), *mPawn, GroundRotation(*mPawn), 1.0f);
  AddTimer(kWindUp, [this] {
    // The caster is checked again when the timer fires, as it may be gone by then.
    if (mPawn) EffectAt(mExplosionAsset, GroundSocket(*mPawn), *mPawn, GroundRotation(*mPawn), 2.0f);
  });
  AddTimer(kWindUp, [this] { HitLivingEnemies(mApplyAtkRatio, true, false, DamageType::Undodgeable); });
  AddTimer(kWindUp, [this] {
    // The 0 is no time limit here: this span does not run on a clock.
    ApplyToLivingEnemies(BattleEffectType::DamageTakingUp, BattleEffectSpan::ControlledByScript, 0.0f,
                         mApplyDamageTakingUpRatio, true);
  });
}
