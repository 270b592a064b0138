/*
 * Trigger arms a step sequence and lights an effect under each enemy; TickEvenWhenDead then
 * advances that sequence, and HitStep deals the damage. Enemies are listed anew at each step, so
 * the burning effects and the pawns hit can differ.
 */
#include "battle/ultras/AbilityUltraAmaterasu.h"

#include <algorithm>

#include "battle/pawn/BattlePawn.h"
#include "battle/presentation/VisualEffectHandler.h"
#include "platform/GameObject.h"

AbilityUltraAmaterasu::AbilityUltraAmaterasu()
    : AbilityUltra(InstantStrikeSlowMotion(true)),
      mAtkRatio(AddParam("atk_ratio")),
      mInterval(AddParam("interval")),
      mRepeat(AddParam("repeat")) {}

void AbilityUltraAmaterasu::Warmup() { mEffectAsset = PrepareEffect("E_Volcano_1"); }

void AbilityUltraAmaterasu::Trigger() {
  const float interval = mInterval.Evaluate(this);
  // The timer starts full, so the first tick already hits. With interval 0.5 and repeat 4, hits
  // fall near 0, 0.5, 1 and 1.5 s, hence the length 0.5 * (4 - 1) = 1.5.
  mSteps = {.mFiring = true, .mTimer = interval, .mCounter = 0};
  // The burning's length; a zero or negative one ends the burning at once.
  const float length = std::max(0.0f, interval * (mRepeat.Evaluate(this) - 1.0f));
  for (const Ref<BattlePawn>& handle : EnemyHandles()) {
    const BattlePawn* enemy = handle.Get();
    if (!enemy) continue;
    VisualEffectHandler* burning =
        PlayEffectAtPositionWithHandler(mEffectAsset, enemy->position(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    if (burning) burning->DelayedPauseDispose(length, length + 1.0f);
  }
  PauseUltraChargeFromCasting(length);
}

void AbilityUltraAmaterasu::TickEvenWhenDead(float timeslice) {
  if (mSteps.Tick(
          timeslice, [this] { return mInterval.Evaluate(this); },
          [this] { return RoundCount(mRepeat.Evaluate(this)); }))
    HitStep();
}

void AbilityUltraAmaterasu::HitStep() {
  if (!mPawn) return;
  const float multiplier = mAtkRatio.Evaluate(this);
  // An earlier hit may remove a later enemy, so each handle is resolved just before its hit.
  for (const Ref<BattlePawn>& handle : EnemyHandles()) {
    if (BattlePawn* enemy = handle.Get()) Hit(*enemy, multiplier, false, true);
  }
}
