/*
 * Gives the caster a timed evasion bonus and, while its status flag is up, answers dodged attacks
 * with a hit on the attacker. The trigger raises the flag and a timer lowers it after the same
 * duration the bonus gets. The damage callback reads the flag, so the counter works apart from the
 * bonus itself.
 */
#include "battle/ultras/AbilityUltraHidingEdge.h"

#include "battle/BattleDamage.h"
#include "battle/ultras/AbilityUltraSupportApplier.h"
#include "core/EnumFlags.h"

AbilityUltraHidingEdge::AbilityUltraHidingEdge()
    : AbilityUltra(InstantStrikeSlowMotion(false)),
      mDodgeUpRatio(AddParam("dodge_up_ratio")),
      mDuration(AddParam("duration")),
      mAtkRatio(AddParam("atk_ratio")) {}

void AbilityUltraHidingEdge::Warmup() {
  mEffectAsset_1 = PrepareEffect("E_HidingEdge_1");
  mEffectAsset_2 = PrepareEffect("E_HidingEdge_2");
}

void AbilityUltraHidingEdge::OnInit() {
  // An ability initialised again must not keep a status from an earlier use.
  mOnStatus = false;
  AbilityUltra::OnInit();
}

void AbilityUltraHidingEdge::Trigger() {
  Reset();
  mOnStatus = true;
  ApplyEffect();
  // A duration of 0 or less becomes 0, so the timer is never given a negative time.
  AddTimer(mApplyDuration > 0.0f ? mApplyDuration : 0.0f, [this] { mOnStatus = false; });
  PlayEffect2();
}

void AbilityUltraHidingEdge::ApplyEffect() {
  if (!Lives(mPawn)) return;
  (void)AbilityUltraSupportApplier::Timed(BattleEffectType::EvasionUp, mApplyDuration, mApplyDodgeUpRatio, true)
      .ApplyTo(*this, *mPawn, *mPawn);
}

void AbilityUltraHidingEdge::PlayEffect2() {
  if (!mPawn) return;
  // A pawn without a chest socket carries the effect on its own object.
  GameObject* chest = ChestSocket(*mPawn);
  (void)PlayEffectAttachedToTransform(mEffectAsset_2, chest ? chest : &mPawn->gameObject(), true,
                                      mApplyDuration > 0.0f ? mApplyDuration : 0.0f);
}

void AbilityUltraHidingEdge::OnPostTakeDamage(DataStructure::BattleDamage& damage) {
  // Only a dodge is answered; an attack that lands during the status passes without a counter.
  if (!mOnStatus || !HasFlag(damage.mDamageFlag, DamageFlag::Dodged)) return;
  // The counter below is itself marked Insignificant. Without this test, two pawns with this
  // status could go on answering each other's dodged counters.
  if (HasFlag(damage.mType, DamageType::Insignificant) || !Lives(damage.mInstigator)) return;
  ApplyDamage(*damage.mInstigator);
}

void AbilityUltraHidingEdge::ApplyDamage(BattlePawn& pawn) {
  if (!mPawn || !Lives(&pawn)) return;
  // The handle is taken before the hit because the hit may remove the attacker. Afterwards the
  // pawn is reached only through it, and the effect is left out if it is gone.
  const Ref<BattlePawn> attacker = &pawn;
  Hit(pawn, mApplyAtkRatio, false, false, DamageType::Insignificant);
  if (BattlePawn* still = attacker.Get()) PlayEffect1(*still);
}

void AbilityUltraHidingEdge::PlayEffect1(BattlePawn& pawn) {
  EffectAt(mEffectAsset_1, ChestSocket(pawn), pawn, GroundRotation(pawn), 2.0f);
}
