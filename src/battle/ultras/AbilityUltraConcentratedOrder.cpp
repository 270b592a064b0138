/*
 * Trigger marks and strikes one enemy and opens a window that TickEvenWhenDead then watches. The
 * mark, the timer and mApplying carry the state between them. The window closes when a tick finds
 * the marked enemy dead or the time used up, and only the death leads to ApplyEffect.
 */
#include "battle/ultras/AbilityUltraConcentratedOrder.h"

#include "battle/pawn/BattlePawn.h"
#include "model/BattleStats.h"
#include "platform/GameObject.h"

AbilityUltraConcentratedOrder::AbilityUltraConcentratedOrder()
    : AbilityUltra(InstantStrikeSlowMotion(true)),
      mAtkRatio(AddParam("atk_ratio")),
      mRestrictDuration(AddParam("restrict_duration")),
      mEffectDuration(AddParam("effect_duration")),
      mSpeedUp(AddParam("speed_up")) {}

const BattlePawn* AbilityUltraConcentratedOrder::mark() const { return mMaxDamageTarget.Get(); }

void AbilityUltraConcentratedOrder::Reset() {
  AbilityUltra::Reset();
  mMaxDamageTarget = nullptr;
  mTimer = 0.0f;
  mApplying = true;
}

void AbilityUltraConcentratedOrder::Trigger() {
  Reset();
  if (!mPawn) return;
  float best = 0.0f;
  for (const Ref<BattlePawn>& handle : EnemyHandles()) {
    BattlePawn* enemy = handle.Get();
    // Only a lower total is skipped, so with 50, 80 and 80 the third enemy is marked. Starting
    // from 0 lets an enemy that has dealt nothing be marked too.
    if (!Lives(enemy) || enemy->stats().mDamageDealt < best) continue;
    best = enemy->stats().mDamageDealt;
    mMaxDamageTarget = enemy;
  }
  ApplyDamage();
}

void AbilityUltraConcentratedOrder::ApplyDamage() {
  if (BattlePawn* mark = mMaxDamageTarget.Get(); mPawn && mark) {
    Hit(*mark, mAtkRatio.Evaluate(this), false, false, DamageType::IgnoreBarrier);
  }
}

void AbilityUltraConcentratedOrder::TickEvenWhenDead(float timeslice) {
  if (!mApplying) return;
  // The time is compared before this frame's slice is added, and a timer equal to the duration
  // still counts. Without a mark the window runs to its end and blocks CanActivate until then.
  if (mTimer > mApplyRestrictDuration) {
    mApplying = false;
  } else if (const BattlePawn* mark = mMaxDamageTarget.Get(); mark && !mark->alive()) {
    ApplyEffect();
    mApplying = false;
  }
  mTimer += timeslice;
}

void AbilityUltraConcentratedOrder::ApplyEffect() {
  if (!mPawn) return;
  const std::vector<BattlePawn*> team = mPawn->teamList();
  for (BattlePawn* member : team) {
    if (Lives(member)) {
      // The class's own ApplyEffect hides the base one, so the qualified name is needed.
      AbilityUltra::ApplyEffect(*member, BattleEffectType::AutoAttackSpeedUp, BattleEffectSpan::Timed,
                                mApplyEffectDuration, mSpeedUp.Evaluate(this), true, false);
    }
  }
}
