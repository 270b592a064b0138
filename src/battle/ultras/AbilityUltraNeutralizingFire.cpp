/*
 * Gives the caster a speed buff and opens a window in which its auto attacks may weaken their
 * targets. The window is the flag mOnStatus: Trigger raises it, a timer lowers it, and the damage
 * hook reads it. The hook never looks for the buff itself, so the window keeps its own time if the
 * buff goes early.
 */
#include "battle/ultras/AbilityUltraNeutralizingFire.h"

#include "battle/BattleDamage.h"
#include "battle/BattleHelper.h"
#include "battle/ultras/AbilityUltraSupportApplier.h"

AbilityUltraNeutralizingFire::AbilityUltraNeutralizingFire()
    : AbilityUltra(InstantStrikeSlowMotion(false)),
      mAtkSpeedUp(AddParam("atk_speed_up")),
      mOdds(AddParam("odds")),
      mAtkSpeedDown(AddParam("atk_speed_down")),
      mDefRatioDown(AddParam("def_ratio_down")),
      mUpDuration(AddParam("up_duration")),
      mDownDuration(AddParam("down_duration")) {}

void AbilityUltraNeutralizingFire::Reset() {
  AbilityUltra::Reset();
  mOnStatus = false;
}

void AbilityUltraNeutralizingFire::Trigger() {
  // Must come before the flag is raised, since Reset lowers it.
  Reset();
  mOnStatus = true;
  ApplyEffectSelf();
  PlayEffect();
  // A negative duration becomes a delay of 0: 6 waits 6 s, -2 waits none.
  AddTimer(mApplyUpDuration > 0.0f ? mApplyUpDuration : 0.0f, [this] { mOnStatus = false; });
}

void AbilityUltraNeutralizingFire::ApplyEffectSelf() {
  if (!Lives(mPawn)) return;
  (void)AbilityUltraSupportApplier::Timed(BattleEffectType::AutoAttackSpeedUp, mApplyUpDuration, mApplyAtkSpeedUp, true)
      .ApplyTo(*this, *mPawn, *mPawn);
}

void AbilityUltraNeutralizingFire::PlayEffect() {
  if (!mPawn) return;
  EffectAt(mEffectAsset, ChestSocket(*mPawn), *mPawn, GroundRotation(*mPawn),
           mApplyUpDuration > 0.0f ? mApplyUpDuration : 0.0f);
}

void AbilityUltraNeutralizingFire::OnPostDealDamageOtherAbility(DataStructure::BattleDamage& damage) {
  if (!mOnStatus || !damage.mAbility || !BattleHelper::IsAutoAbility(damage.mAbility->type())) return;
  // The draw comes after the filters, so hits that do not qualify use up nothing of the seeded
  // sequence. With odds of 0.3 a draw of 0.25 weakens the target and one of 0.3 does not.
  if (MathU::UnitRandomSeq() < mApplyOdds) ApplyEffectTarget(damage.mTarget);
}

void AbilityUltraNeutralizingFire::ApplyEffectTarget(BattlePawn* pawn) {
  if (!mPawn || !Lives(pawn)) return;
  const Ref<BattlePawn> target = pawn;
  (void)AbilityUltraSupportApplier::Timed(BattleEffectType::AutoAttackSpeedDown, mApplyDownDuration, mApplyAtkSpeedDown,
                                          true)
      .ApplyTo(*this, *mPawn, *pawn);
  // The target is checked again through the handle, because placing the first effect may have
  // changed its state; the raw pointer is used again only after this check.
  if (!Lives(target.Get())) return;
  (void)AbilityUltraSupportApplier::Timed(BattleEffectType::DefenseDown, mApplyDownDuration, mApplyDefRatioDown, true)
      .ApplyTo(*this, *mPawn, *pawn);
}
