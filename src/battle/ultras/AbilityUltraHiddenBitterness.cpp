/*
 * Releases shadows one by one from the tick, on a clock the ability adds up itself. The trigger
 * only arms the stream; each tick first moves the shadows in flight, which call Land on arrival,
 * and then launches a new one if it is due.
 */
#include "battle/ultras/AbilityUltraHiddenBitterness.h"

#include "battle/BattleDamage.h"
#include "battle/BattleDamageCalc.h"
#include "battle/BattleStatics.h"
#include "battle/pawn/BattlePawn.h"
#include "platform/GameObject.h"

AbilityUltraHiddenBitterness::AbilityUltraHiddenBitterness()
    : AbilityUltra(InstantStrikeSlowMotion(false)),
      mEachAtkRatio(AddParam("each_atk_ratio")),
      mCount(AddParam("count")),
      mInterval(AddParam("interval")) {}

void AbilityUltraHiddenBitterness::Warmup() {
  mTrailAsset = PrepareEffect("E_ShadowRush_Trail");
  mHitAsset = PrepareEffect("E_HiddenBitterness_Hitted");
  mShadows.PrepareFormSheet();
}

void AbilityUltraHiddenBitterness::OnInit() {
  AbilityUltra::OnInit();
  mShadows.Reset();
}

void AbilityUltraHiddenBitterness::Trigger() {
  Reset();
  // A replay arms no stream here; its shadows are launched from the recorded damage in
  // OnReplayDamage.
  if (BattleStatics::isReplaying()) return;
  mInEffect = true;
  mCounter = RoundCount(mApplyCount);
  // Due at once, so the first shadow leaves on the next tick that advances the clock.
  mNextCastTime = mClock;
}

void AbilityUltraHiddenBitterness::TickEvenWhenDead(float timeslice) {
  mClock += timeslice;
  const float now = mClock;
  mShadows.Tick(now, timeslice, [this](BattlePawn* target, const glm::vec3& start) { Land(target, start); });
  if (!mInEffect || !(now > mNextCastTime)) return;
  // Counted from the current time, so a long frame delays the rest instead of releasing several
  // shadows together.
  mNextCastTime = now + mApplyInterval;
  // A counter of 3 launches at 2, 1 and 0; the launch below still follows when the stream ends
  // here.
  if (--mCounter <= 0) mInEffect = false;
  mShadows.Launch(SelectTarget(), now, mTrailAsset);
}

void AbilityUltraHiddenBitterness::Land(BattlePawn* target, const glm::vec3& start) {
  if (!mPawn || !Lives(target)) return;
  Hit(*target, mApplyEachAtkRatio, false, false);
  const glm::vec3 chest = PositionOf(ChestSocket(*target), *target);
  // Faces from the chest back to where the shadow started.
  PlayEffectAtPosition(mHitAsset, chest, LookFromTo(chest, start), true, 1.5f);
}

void AbilityUltraHiddenBitterness::OnReplayDamage(DataStructure::BattleDamage& damage) {
  mShadows.Launch(damage.mTarget, mClock, mTrailAsset);
}
