/*
 * Trigger strikes the living enemies around the current target with two effects and a visual, then
 * ticks deal magic hits in steps. Both go through Victims, which gathers the group afresh, so
 * pawns can enter or leave the storm between steps.
 */
#include "battle/ultras/AbilityUltraArcaneStorm.h"

#include <algorithm>

#include "battle/pawn/BattlePawn.h"
#include "platform/GameObject.h"

AbilityUltraArcaneStorm::AbilityUltraArcaneStorm()
    : AbilityUltra(InstantStrikeSlowMotion(false)),
      mTimes(AddParam("times")),
      mAtkRatio(AddParam("atk_ratio")),
      mDuration(AddParam("duration")),
      mInterval(AddParam("interval")),
      mRadius(AddParam("radius")) {}

void AbilityUltraArcaneStorm::Warmup() { mEffectAsset = PrepareEffect("E_ArcaneStorm"); }

void AbilityUltraArcaneStorm::Reset() {
  AbilityUltra::Reset();
  mSteps.mCounter = 0;
  mSteps.mTimer = 0.0f;
}

std::vector<Ref<BattlePawn>> AbilityUltraArcaneStorm::Victims() const {
  // With the target dead this yields nobody, yet the steps keep counting down without hits.
  if (!Lives(target())) return {};
  std::vector<Ref<BattlePawn>> victims = EnemiesAroundTarget(mApplyRadius);
  std::erase_if(victims, [](const Ref<BattlePawn>& handle) { return !Lives(handle.Get()); });
  return victims;
}

void AbilityUltraArcaneStorm::Trigger() {
  // Reset comes first because the radius, times and durations below are read from the values it
  // takes.
  Reset();
  mSteps.mFiring = true;
  if (!mPawn) return;
  // The timer starts at zero, so the first hit waits one interval: 4 times at 0.5 s hit near 0.5
  // to 2 s, and the visual lasts (4 + 1) * 0.5 = 2.5 s.
  const float life = std::max(0.0f, (mApplyTimes + 1.0f) * mApplyInterval);
  for (const Ref<BattlePawn>& handle : Victims()) {
    BattlePawn* enemy = handle.Get();
    if (!Lives(enemy)) continue;
    ApplyEffect(*enemy, BattleEffectType::Expel, BattleEffectSpan::Instantaneous, 0.0f, 0.0f, false, false);
    ApplyEffect(*enemy, BattleEffectType::BlockPositive, BattleEffectSpan::Timed, mApplyDuration, 0.0f, true, false);
    EffectAt(mEffectAsset, GroundSocket(*enemy), *enemy, GroundRotation(*enemy), life);
  }
}

void AbilityUltraArcaneStorm::TickEvenWhenDead(float timeslice) {
  if (mSteps.Tick(
          timeslice, [this] { return static_cast<float>(mApplyInterval); }, [this] { return RoundCount(mApplyTimes); }))
    HitStep();
}

void AbilityUltraArcaneStorm::HitStep() {
  if (!mPawn) return;
  for (const Ref<BattlePawn>& handle : Victims()) {
    // Checked again here, since an earlier hit in this loop may have killed this pawn.
    if (BattlePawn* enemy = handle.Get(); Lives(enemy)) Hit(*enemy, mApplyAtkRatio, false, true);
  }
}
