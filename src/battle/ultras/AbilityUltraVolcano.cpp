/*
 * Runs a ground eruption as a countdown of strikes that can outlast the cast. Begin fixes the spot
 * and marks it, Trigger replaces the marker with the eruption and loads counter and timer, and
 * TickEvenWhenDead spends them, calling HitStep for each strike. mErupting is set by Trigger and
 * cleared with the last strike.
 */
#include "battle/ultras/AbilityUltraVolcano.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "battle/pawn/BattlePawn.h"
#include "battle/presentation/VisualEffectHandler.h"
#include "platform/GameObject.h"

AbilityUltraVolcano::AbilityUltraVolcano()
    : AbilityUltra({0.15f, 1.0f, 0.8f, true}),
      mRadius(AddParam("radius")),
      mAttack(AddParam("atk")),
      mRepeats(AddParam("repeats")),
      mDuration(AddParam("duration")) {}

void AbilityUltraVolcano::Warmup() {
  mMarkerAsset = PrepareEffect("E_Volcano_Prepare");
  mEruptionAsset = PrepareEffect("E_Volcano");
  mSfxAsset = PrepareSfx("SFX_Volcano");
}

void AbilityUltraVolcano::Begin() {
  const BattlePawn* aim = target();
  if (!Lives(aim)) return;
  mPosition = PositionOf(GroundSocket(*aim), *aim);
  mRotation = GroundRotation(*aim);
  DropMarker();
  mMarker = PlayEffectAtPositionWithHandler(mMarkerAsset, mPosition, mRotation);
}

void AbilityUltraVolcano::Trigger() {
  mErupting = true;
  WakeDeadTick();
  mEruptTimer = 0.0f;
  mDurationScalar = std::max(0.0f, mDuration.Evaluate(this));
  mRepeatCounter = RoundCount(mRepeats.Evaluate(this));
  // The first strike needs no wait, so n strikes have n - 1 gaps: 5 over 2 seconds fall 0.5 apart.
  // A single strike would divide by zero.
  mDurationPerRepeat = mRepeatCounter >= 2 ? mDurationScalar / static_cast<float>(mRepeatCounter - 1) : 0.0f;
  // No repeat at all ends the sequence before its first step.
  if (mRepeatCounter < 1) mErupting = false;
  if (VisualEffectHandler* eruption = PlayEffectAtPositionWithHandler(mEruptionAsset, mPosition, mRotation)) {
    eruption->DelayedPauseDispose(mDurationScalar, 3.0f);
  }
  PlaySfx(mSfxAsset, 1.0f);
  DropMarker();
  PauseUltraChargeFromCasting(mDurationScalar);
}

void AbilityUltraVolcano::TickEvenWhenDead(float timeslice) {
  // Without a sequence running, the next calls do nothing until Trigger starts one.
  if (!mErupting) {
    mDeadTickRests = true;
    return;
  }
  mEruptTimer -= timeslice;
  // The timer starts at 0, so the first positive timeslice strikes. One call makes at most one
  // strike.
  if (mEruptTimer >= 0.0f) return;
  mEruptTimer = mDurationPerRepeat;
  if (--mRepeatCounter <= 0) mErupting = false;
  HitStep();
}

// Removes only the marker; mErupting is left alone, so a running eruption goes on.
void AbilityUltraVolcano::OnDeactivate(bool abort) {
  AbilityUltra::OnDeactivate(abort);
  DropMarker();
}

void AbilityUltraVolcano::DropMarker() {
  if (VisualEffectHandler* marker = mMarker.Get()) marker->PauseDispose(0.5f);
  mMarker = nullptr;
}

void AbilityUltraVolcano::HitStep() {
  if (!mPawn) return;
  const float radius = mRadius.Evaluate(this);
  const float multiplier = mAttack.Evaluate(this);
  for (const Ref<BattlePawn>& handle : EnemyHandles()) {
    BattlePawn* enemy = handle.Get();
    if (!enemy) continue;
    const glm::vec3 offset = enemy->position() - mPosition;
    const float reach = radius + ModelRadius(*enemy);
    // Comparing squares spares a square root. Radius 3 plus model radius 1 still hits at distance
    // 4, as 16 <= 16.
    if (glm::dot(offset, offset) <= reach * reach) Hit(*enemy, multiplier, false, true);
  }
}
