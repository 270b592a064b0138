/*
 * Turns an ultra policy into a task and decides when that task bids to cast. EvaluatePriority is
 * the fixed frame: it holds on to a running cast, checks the precondition, and then lets either
 * the player's trigger or the subclass's EvaluateByTactic decide. Both routes lead to the virtual
 * SetTargetWithPriority, so a subclass can change the condition and the target separately. The
 * list helpers serve the policies that count units carrying effects.
 */
#include "battle/pawn/TaskUltra.h"

#include <limits>

#include "battle/pawn/AIController.h"
#include "battle/pawn/BattleAbility.h"
#include "battle/pawn/BattlePawn.h"
#include "battle/pawn/TaskUseAfterAllyUltra.h"
#include "battle/pawn/TaskUseWhenAllyHasLessThanSetPercentageOfHitpoints.h"
#include "battle/pawn/TaskUseWhenBuffStackable.h"
#include "battle/pawn/TaskUseWhenExpellable.h"
#include "battle/pawn/TaskUseWhenMoreThanSetAmountOfEnemy.h"
#include "battle/pawn/TaskUseWhenPurgeable.h"
#include "battle/pawn/TaskUseWhenReady.h"
#include "battle/pawn/TaskUseWhenSameEffectIsNotOnField.h"
#include "battle/pawn/TaskUseWhenSelfHasMoreThanSetPercentageOfHitpoints.h"
#include "battle/pawn/TaskUseWhenSetAmountOfAllyBeingTargeted.h"
#include "battle/pawn/TaskUseWhenTargetHasMoreThanSetPercentageOfHitpoints.h"
#include "battle/pawn/TaskUseWhenTargetedByEnemy.h"
#include "platform/GameObject.h"

namespace BehaviorTree {

TaskUltra::TaskUltra(int32_t data, AIController* controller, BattleAbility* ability)
    : TaskAct(controller, ability), mPolicyData(data) {}

// Maps each policy to its subclass and hands over the policy data unread, since its meaning
// depends on the subclass: a hit-point percentage, a number of units or a hero id. The task may be
// null, so callers have to check it.
std::unique_ptr<TaskUltra> TaskUltra::Make(BattleUltraPolicy policy, int32_t data, AIController& controller,
                                           BattleAbility& ability) {
  AIController* c = &controller;
  BattleAbility* a = &ability;
  using P = BattleUltraPolicy;
  switch (policy) {
    case P::UseWhenReady:
      return std::make_unique<TaskUseWhenReady>(data, c, a);
    case P::UseAfterAllyUltra:
      return std::make_unique<TaskUseAfterAllyUltra>(data, c, a);
    case P::UseWhenMoreThanSetAmountOfEnemy:
      return std::make_unique<TaskUseWhenMoreThanSetAmountOfEnemy>(data, c, a);
    case P::UseWhenTargetHasMoreThanSetPercentageOfHitpoints:
      return std::make_unique<TaskUseWhenTargetHasMoreThanSetPercentageOfHitpoints>(data, c, a);
    case P::UseWhenAllyHasLessThanSetPercentageOfHitpoints:
      return std::make_unique<TaskUseWhenAllyHasLessThanSetPercentageOfHitpoints>(data, c, a);
    case P::UseWhenExpellable:
      return std::make_unique<TaskUseWhenExpellable>(data, c, a);
    case P::UseWhenPurgeable:
      return std::make_unique<TaskUseWhenPurgeable>(data, c, a);
    case P::UseWhenTargetedByEnemy:
      return std::make_unique<TaskUseWhenTargetedByEnemy>(data, c, a);
    case P::UseWhenSetAmountOfAllyBeingTargeted:
      return std::make_unique<TaskUseWhenSetAmountOfAllyBeingTargeted>(data, c, a);
    case P::UseWhenSelfHasMoreThanSetPercentageOfHitpoints:
      return std::make_unique<TaskUseWhenSelfHasMoreThanSetPercentageOfHitpoints>(data, c, a);
    case P::UseWhenBuffStackable:
      return std::make_unique<TaskUseWhenBuffStackable>(data, c, a);
    case P::UseWhenSameEffectIsNotOnField:
      return std::make_unique<TaskUseWhenSameEffectIsNotOnField>(data, c, a);
    default:
      return nullptr;
  }
}

BattlePawn* TaskUltra::Opponent() const { return ai()->targetOpponent(); }
BattlePawn* TaskUltra::Self() const { return ai()->battlePawn(); }
bool TaskUltra::CanCast() const { return mAbility && mAbility->CanActivate(); }

// EvaluatePriority zeroes the priority beforehand, so a policy declines simply by not getting
// here.
void TaskUltra::Fire(BattlePawn* target) {
  mPriority = kPriority;
  SetTargetPawn(target);
}

namespace {
bool Carries(const BattlePawn* unit, bool positive) {
  // A null entry counts as carrying nothing, so the lists may contain them.
  return unit && (positive ? unit->NumPositiveBattleEffect() : unit->NumNegativeBattleEffect()) > 0;
}
}  // namespace

int32_t TaskUltra::CountCarrying(const std::vector<BattlePawn*>& units, bool positive) {
  int32_t count = 0;
  for (const BattlePawn* unit : units) count += Carries(unit, positive) ? 1 : 0;
  return count;
}

// The fallback to the front matters when the count was no hurdle: with policy data 0 the condition
// holds without a carrier, and a player's trigger skips the count altogether.
BattlePawn* TaskUltra::FirstCarrying(const std::vector<BattlePawn*>& units, bool positive) {
  for (BattlePawn* unit : units) {
    if (Carries(unit, positive)) return unit;
  }
  return units.empty() ? nullptr : units.front();
}

// A subclass that aims at something other than the opponent overrides this together with
// SetTargetWithPriority, so that the check covers the target it will use.
bool TaskUltra::PreconditionMet() { return CanCast() && Opponent(); }

void TaskUltra::SetTargetWithPriority() { Fire(Opponent()); }

BattlePawn* TaskUltra::GetTarget() { return static_cast<BattlePawn*>(targetPawn()); }

float TaskUltra::EvaluatePriority() {
  mPriority = 0.0f;
  if (mCurrentState == TaskState::InProgress) {
    // The largest float outbids the 1 and 2 of the other acts, and the conditions are not checked
    // again while the cast runs.
    mPriority = std::numeric_limits<float>::max();
  } else if (PreconditionMet()) {
    const BattlePawn* self = Self();
    // With manual triggering the tactic is not consulted, but the precondition still applies: a
    // trigger pulled while the ultra cannot be cast leaves the priority at 0. The trigger flag is
    // only read here, not cleared.
    if (self && self->ultraTriggerManually()) {
      if (self->ultraManuallyTriggered) SetTargetWithPriority();
    } else {
      EvaluateByTactic();
    }
  }
  return mPriority;
}

}  // namespace BehaviorTree
