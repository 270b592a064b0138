/*
 * Remembers a spot when the cast begins and bursts there after a delay. Begin has to run before
 * Trigger, since the timer set in Trigger carries a copy of the stored spot to ApplyEffect, which
 * strikes and silences the enemies it finds nearby at that later moment.
 */
#include "battle/ultras/AbilityUltraShadowBurst.h"

#include <glm/geometric.hpp>

#include "battle/ultras/AbilityUltraSupportApplier.h"

AbilityUltraShadowBurst::AbilityUltraShadowBurst()
    : AbilityUltra({0.15f, 1.0f, 0.7f, true}),
      mAttackRatio(AddParam("atk_ratio")),
      mDuration(AddParam("duration")),
      mRange(AddParam("range")) {}

void AbilityUltraShadowBurst::Begin() {
  BattlePawn* victim = target();
  if (!Lives(victim)) return;
  mPosition = PositionOf(ChestSocket(*victim), *victim);
  (void)PlayEffectAtPosition(mEffectAsset, mPosition, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), true, 5.0f);
}

void AbilityUltraShadowBurst::Trigger() {
  // The spot is captured by value, so a later Begin that moves mPosition does not shift a burst
  // still pending.
  AddTimer(kDelay, [this, centre = mPosition] { ApplyEffect(centre); });
}

void AbilityUltraShadowBurst::ApplyEffect(const glm::vec3& centre) {
  if (!mPawn) return;
  const float multiplier = mAttackRatio.Evaluate(this);
  for (const Ref<BattlePawn>& handle : EnemyHandles()) {
    BattlePawn* enemy = handle.Get();
    // The spot is at chest height while position() is the enemy's own, so any height difference
    // uses up part of the range.
    if (!Lives(enemy) || glm::distance(enemy->position(), centre) > mRange.Evaluate(this)) continue;
    DoDamage(*enemy, multiplier, true);
    // The handle is resolved again after each blow, as the magic one may already have killed the
    // enemy.
    if (Lives(handle.Get())) DoDamage(*enemy, multiplier, false);
    if (Lives(handle.Get())) StopEnemyUltraCharge(*enemy, mDuration);
  }
}

void AbilityUltraShadowBurst::DoDamage(BattlePawn& target, float multiplier, bool magic) {
  Hit(target, multiplier, false, magic);
}

void AbilityUltraShadowBurst::StopEnemyUltraCharge(BattlePawn& target, Formula& duration) {
  (void)AbilityUltraSupportApplier::Timed(BattleEffectType::StopUltraCharge, duration.Evaluate(this), 0.0f, true)
      .ApplyTo(*this, *mPawn, target);
}
