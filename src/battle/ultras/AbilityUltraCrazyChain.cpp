/*
 * Trigger opens a window held in mOnStatus and mMaxTimer, applies three timed effects to the
 * caster, shows the visual and pauses charge gain for the same duration. TickEvenWhenDead counts
 * the window down, and OnPreDealDamageOtherAbility adds the extra blow while it is open. The
 * window has its own timer and does not look at the effects, so losing them early does not close
 * it.
 */
#include "battle/ultras/AbilityUltraCrazyChain.h"

#include "battle/BattleDamage.h"
#include "battle/BattleHelper.h"
#include "battle/ultras/AbilityUltraSupportApplier.h"

AbilityUltraCrazyChain::AbilityUltraCrazyChain()
    : AbilityUltra(InstantStrikeSlowMotion(true)),
      mAtkUpRatio(AddParam("atk_up_ratio")),
      mDefDownRatio(AddParam("def_down_ratio")),
      mDuration(AddParam("duration")) {}

void AbilityUltraCrazyChain::Warmup() { mEffectAsset = PrepareEffect("E_CrazyChain"); }

void AbilityUltraCrazyChain::Trigger() {
  Reset();
  mOnStatus = true;
  mMaxTimer = mApplyDuration;
  ApplyEffect();
  PlayEffect();
  PauseUltraChargeFromCasting(mApplyDuration);
}

void AbilityUltraCrazyChain::ApplyEffect() {
  if (!Lives(mPawn)) return;
  (void)AbilityUltraSupportApplier::Timed(BattleEffectType::AttackUp, mApplyDuration, mApplyAtkUpRatio, true)
      .ApplyTo(*this, *mPawn, *mPawn);
  for (const BattleEffectType type : {BattleEffectType::DefenseDown, BattleEffectType::ResistanceDown}) {
    (void)AbilityUltraSupportApplier::Timed(type, mApplyDuration, mApplyDefDownRatio, true)
        .ApplyTo(*this, *mPawn, *mPawn);
  }
}

void AbilityUltraCrazyChain::PlayEffect() {
  if (!mPawn) return;
  // Without a ground socket the effect hangs on the caster's own object.
  GameObject* ground = GroundSocket(*mPawn);
  (void)PlayEffectAttachedToTransform(mEffectAsset, ground ? ground : &mPawn->gameObject(), true,
                                      mApplyDuration > 0.0f ? mApplyDuration : 0.0f);
}

void AbilityUltraCrazyChain::TickEvenWhenDead(float timeslice) {
  if (!mOnStatus) return;
  mMaxTimer -= timeslice;
  // A timer of exactly 0 keeps the window open until a later tick takes it below 0.
  if (mMaxTimer < 0.0f) mOnStatus = false;
}

void AbilityUltraCrazyChain::OnPreDealDamageOtherAbility(DataStructure::BattleDamage& damage) {
  // Damage that names no ability, or one that is not an auto ability, brings no extra blow.
  if (!mOnStatus || !mPawn || !damage.mAbility || !BattleHelper::IsAutoAbility(damage.mAbility->type())) return;
  BattlePawn* victim = damage.mTarget;
  if (!victim) return;
  Hit(*victim, 1.0f, true, false);
}
