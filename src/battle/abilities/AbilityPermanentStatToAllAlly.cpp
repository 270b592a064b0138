/*
 * OnInit and the countdown in Tick both lead to TryApply, which rescans the team and applies the
 * effect to members whose battle id is not yet in mCoveredAlly. That list is not cleared by
 * OnInit, so a second set-up does not stack the effect.
 */
#include "battle/abilities/AbilityPermanentStatToAllAlly.h"

#include <algorithm>

#include "battle/BattleEffectApplier.h"
#include "battle/BattleStatics.h"
#include "battle/abilities/PassiveEffect.h"
#include "battle/pawn/BattlePawn.h"
#include "core/MathU.h"
#include "platform/GameObject.h"

AbilityPermanentStatToAllAlly::AbilityPermanentStatToAllAlly() : mValue(AddParam("value")) {}

void AbilityPermanentStatToAllAlly::TryApply() {
  if (!mPawn || !mData) return;
  // The list may change under the effects' hooks: walk a copy.
  const BattlePawn::PawnList team = mPawn->teamList();
  for (BattlePawn* member : team) {
    if (!member || !member->alive()) continue;
    const int32_t id = member->battleInfo().mID;
    if (std::find(mCoveredAlly.begin(), mCoveredAlly.end(), id) != mCoveredAlly.end()) continue;
    // The id is recorded before the effect is applied, so a hook that leads back into TryApply
    // cannot cover the member twice.
    mCoveredAlly.push_back(id);
    DataStructure::BattleEffectApplier& ap = PassiveEffect::Fill(
        *this, *mPawn, *member, mData->mEffectType, BattleEffectSpan::ControlledByScript, mValue.Evaluate(this), false);
    ap.mDuration = 0;
    ap.mInputValueInt = 0;
    ap.mCriticalRate = 0;
    ap.mCriticalIncreaseRate = 0;
    (void)member->ApplyBattleEffect(ap, false, false);
  }
}

void AbilityPermanentStatToAllAlly::OnInit() {
  TryApply();
  // The random extra puts the first rescan 2 to 4 s after the start, which spreads the scans of
  // several units over different frames.
  mTickTimer = tickInterval + MathU::RangeRandomSeq(0.0f, 2.0f);
}

void AbilityPermanentStatToAllAlly::Tick(float timeslice) {
  mTickTimer -= timeslice;
  if (mTickTimer < 0.0f) {
    mTickTimer = tickInterval;
    TryApply();
  }
}
