/*
 * Runs a storm as a timed sequence around a fixed spot. Trigger stores the spot, clears the timer
 * and the count and raises mApplying; TickEvenWhenDead then calls HitStep after each interval
 * until the count reaches the repeats. OnPostDealDamage adds the resistance loss to the damage
 * this ability dealt.
 */
#include "battle/ultras/AbilityUltraBlizzard.h"

#include <glm/geometric.hpp>

#include "battle/BattleDamage.h"
#include "battle/BattleHelper.h"
#include "battle/pawn/BattlePawn.h"
#include "platform/GameObject.h"

AbilityUltraBlizzard::AbilityUltraBlizzard()
    : AbilityUltra(InstantStrikeSlowMotion(true)),
      mAttack(AddParam("atk")),
      mEnemyResistDown(AddParam("enemy_resist_down")),
      mRepeats(AddParam("repeats")),
      mRange(AddParam("range")) {}

void AbilityUltraBlizzard::Warmup() { mEffectAsset = PrepareEffect("E_Blizzard"); }

glm::vec3 AbilityUltraBlizzard::GetCastPostion() const {
  if (const BattlePawn* aim = target(); Lives(aim)) return aim->position();
  return mPawn ? mPawn->position() : glm::vec3(0.0f);
}

void AbilityUltraBlizzard::Trigger() {
  const float repeats = mRepeats.Evaluate(this);
  mApplyTimer = 0.0f;
  mApplyCount = 0;
  // Seven repeats give 3.5 / 7 = 0.5 s between strikes; the other branch avoids dividing by zero.
  mApplyInterval = repeats > 0.0f ? duration / repeats : duration;
  // Fewer than one repeat ends the sequence at its first tick.
  mApplying = true;
  mCastPosition = GetCastPostion();
  PlayEffectAtPosition(mEffectAsset, mCastPosition, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), true, 6.0f);
  PauseUltraChargeFromCasting(duration);
}

void AbilityUltraBlizzard::TickEvenWhenDead(float timeslice) {
  if (!mApplying) return;
  // Tested before the timer advances, so mApplying drops on the tick after the last strike.
  if (mRepeats.Evaluate(this) <= static_cast<float>(mApplyCount)) {
    mApplying = false;
    return;
  }
  mApplyTimer += timeslice;
  if (mApplyTimer > mApplyInterval) {
    // Starting again from zero drops any overshoot, so one tick strikes at most once.
    mApplyTimer = 0.0f;
    HitStep();
    ++mApplyCount;
  }
}

void AbilityUltraBlizzard::HitStep() {
  if (!mPawn) return;
  const float range = mRange.Evaluate(this);
  const float multiplier = mAttack.Evaluate(this);
  for (const Ref<BattlePawn>& handle : EnemyHandles()) {
    BattlePawn* enemy = handle.Get();
    // Measured from the stored spot, so an enemy that has walked out of range is spared.
    if (enemy && glm::distance(enemy->position(), mCastPosition) <= range) Hit(*enemy, multiplier, false, true);
  }
}

void AbilityUltraBlizzard::OnPostDealDamage(DataStructure::BattleDamage& damage) {
  if (damage.mAbility != this) return;
  RiderOnEffectiveHit(damage, BattleEffectType::ResistanceDown, mEnemyResistDown.Evaluate(this));
}
