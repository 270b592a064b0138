/*
 * Shows a blast on the target and, after a delay, damages and slows the enemies. The target only
 * carries the effect; the damage and the slows go to every living enemy. Both delayed steps gather
 * the enemies when they run, not at the cast.
 */
#include "battle/ultras/AbilityUltraShadowBlast.h"

#include "battle/ultras/AbilityUltraSupportApplier.h"

AbilityUltraShadowBlast::AbilityUltraShadowBlast()
    : AbilityUltra(InstantStrikeSlowMotion(false)),
      mAtkRatio(AddParam("atk_ratio")),
      mAutoSpeedDownRatio(AddParam("auto_speed_down_ratio")),
      mMoveSpeedDownRatio(AddParam("move_speed_down_ratio")),
      mDuration(AddParam("duration")) {}

void AbilityUltraShadowBlast::Trigger() {
  Reset();
  PlayEffect();
  // The damage is queued ahead of the slows under the same delay. Each step checks the caster
  // again, since it may be gone by then.
  AddTimer(kDelay, [this] { ApplyDamage(); });
  AddTimer(kDelay, [this] { ApplyEffect(); });
}

void AbilityUltraShadowBlast::PlayEffect() {
  BattlePawn* victim = target();
  if (!victim) return;
  // A target without a chest socket carries the effect on its own object instead.
  GameObject* chest = ChestSocket(*victim);
  (void)PlayEffectAttachedToTransform(mEffectAsset, chest ? chest : &victim->gameObject(), true, 2.0f);
}

void AbilityUltraShadowBlast::ApplyDamage() {
  if (!mPawn) return;
  for (const Ref<BattlePawn>& enemy : EnemyHandles()) {
    if (Lives(enemy.Get())) Hit(*enemy.Get(), mApplyAtkRatio, true, true, DamageType::Undodgeable);
  }
}

void AbilityUltraShadowBlast::ApplyEffect() {
  if (!mPawn) return;
  for (const Ref<BattlePawn>& enemy : EnemyHandles()) {
    // Leaves out enemies that are already dead when the slows are applied.
    if (!Lives(enemy.Get())) continue;
    (void)AbilityUltraSupportApplier::Timed(BattleEffectType::AutoAttackSpeedDown, mApplyDuration,
                                            mApplyAutoSpeedDownRatio, true)
        .ApplyTo(*this, *mPawn, *enemy.Get());
    // Checked again between the two slows, because placing the first may have changed the enemy's
    // state.
    if (!Lives(enemy.Get())) continue;
    (void)AbilityUltraSupportApplier::Timed(BattleEffectType::MovementSpeedDown, mApplyDuration,
                                            mApplyMoveSpeedDownRatio, true)
        .ApplyTo(*this, *mPawn, *enemy.Get());
  }
}
