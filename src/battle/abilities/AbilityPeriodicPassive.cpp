/*
 * Two timing schemes drive these passives. AbilityContinuousPassive counts up and calls the
 * virtual Step of its subclass, whereas AbilityPeriodicallySelfHeal counts down and reads its
 * formulas again for each heal.
 */
#include "battle/abilities/AbilityPeriodicPassive.h"

#include "battle/BattleAggroOffset.h"
#include "battle/BattleStatics.h"
#include "battle/abilities/PassiveEffect.h"
#include "battle/pawn/BattlePawn.h"
#include "platform/GameObject.h"

void AbilityContinuousPassive::OnInit() { mPerSecondIncrement = mValue.Evaluate(this); }

void AbilityContinuousPassive::Tick(float timeslice) {
  if (!mPawn) return;
  mTickTimer += timeslice;
  if (!(mTickTimer > mInterval)) return;
  // Subtracting the interval keeps the remainder, and a tick makes one step at most. A tick of 2.5
  // s with an interval of 1 s steps once and leaves 1.5 s, so the next tick steps again.
  mTickTimer -= mInterval;
  Step();
}

void AbilityContinuousAggro::Step() {
  const glm::vec3 position = mPawn->position();
  DataStructure::BattleAggroOffset& ao = BattleStatics::reusableAggroOffset();
  ao.mSource = BattleAggroSource::Ability;
  ao.mInstigator = mPawn;
  const BattleStatics::PawnList& candidates =
      BattleStatics::GetListOfInRangePawnNotInTeam(mPawn->battleInfo().mTeam, position, false, rangeSq);
  for (BattlePawnView* view : candidates) {
    auto* candidate = dynamic_cast<BattlePawn*>(view);
    if (!candidate) continue;
    const glm::vec3 d = candidate->position() - position;
    // The candidates are narrowed to a strict 3D distance below 13 units, compared as squares to
    // avoid a root.
    if (!(d.x * d.x + d.y * d.y + d.z * d.z < rangeSq)) continue;
    ao.mOffset = mPerSecondIncrement;
    ao.mTarget = candidate;
    candidate->ApplyAggroOffset(ao);
  }
}

// The per-second value is scaled to the step: 10 per second gives 10 x 0.2 = 2 each time.
void AbilityContinuousSuperCharge::Step() {
  (void)mPawn->GainUltraCharge(mPerSecondIncrement * tickInterval, false, false);
}

AbilityPeriodicallySelfHeal::AbilityPeriodicallySelfHeal() : mInterval(AddParam("interval")), mRate(AddParam("rate")) {}

void AbilityPeriodicallySelfHeal::OnInit() { mTimer = mInterval.Evaluate(this); }

void AbilityPeriodicallySelfHeal::Tick(float timeslice) {
  if (!mPawn) return;
  mTimer -= timeslice;
  if (!(mTimer < 0.0f)) return;
  // The countdown restarts at the full interval, so overshoot is dropped here.
  mTimer = mInterval.Evaluate(this);
  PassiveEffect::SelfHeal(*this, *mPawn, mRate.Evaluate(this) * mPawn->attributes().mMaxHitpoints, true);
}
