/*
 * Holds a vote among the tasks registered through AddAbilityTask and turns the outcome into
 * blackboard entries. Evaluate either publishes a winner or ends in Clear, which also covers a
 * battle that is not in progress. The handle of the last published target links one evaluation to
 * the next: NeedExtraReevaluation watches it and returns true once that pawn is no longer alive.
 */
#include "battle/pawn/ServicePickAbility.h"

#include "battle/BattleModeBase.h"
#include "battle/BattleStatics.h"
#include "battle/ai/Blackboard.h"
#include "battle/ai/CachedDynamicCast.h"
#include "battle/pawn/AIController.h"
#include "battle/pawn/BattleAbility.h"
#include "battle/pawn/BattlePawn.h"
#include "battle/pawn/TaskAct.h"
#include "battle/presentation/PawnModelLayout.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"

namespace BehaviorTree {

ServicePickAbility::ServicePickAbility(AIController* controller, float interval)
    : Service(controller, interval, 0.0f) {}

bool ServicePickAbility::NeedExtraReevaluation() {
  // A battle unit (every fighting one) is asked directly, without the view's virtual call.
  if (const BattlePawn* pawn = mPreviousPickedTarget.GetBattlePawn()) return !pawn->alive();
  const BattlePawnView* previous = mPreviousPickedTarget.Get();
  return previous && !previous->alive();
}

void ServicePickAbility::Clear() {
  Blackboard& board = mController->blackboard();
  board.RemoveEntry(BlackboardKey::SelectedAbility);
  board.RemoveEntry(bbKeyPawn);
  board.RemoveEntry(bbKeyTransform);
  board.RemoveEntry(bbKeyRadius);
  // Dropping the handle too keeps NeedExtraReevaluation from asking again over a target that is no
  // longer published.
  mPreviousPickedTarget = BattlePawnHandle();
}

void ServicePickAbility::Evaluate() {
  const BattleModeBase* mode = BattleStatics::battleMode();
  Task* best = nullptr;
  if (mode && mode->state() == BattleState::InProgress) {
    // Starting from the floor makes a priority of exactly kMinPriority lose. The strict comparison
    // below lets the earlier task win a tie: 0.5, 0.8, 0.8 picks the second.
    float bestPriority = kMinPriority;
    for (Task* task : mAbilityTasks) {
      const float priority = task->EvaluatePriority();
      // Ends the vote early, so the tasks after this one are not asked for a priority in this
      // evaluation.
      if (priority > kTakeAtOnce) {
        best = task;
        break;
      }
      if (priority > bestPriority) {
        bestPriority = priority;
        best = task;
      }
    }
  }
  if (!best) {
    Clear();
    return;
  }
  Blackboard& board = mController->blackboard();
  auto* act = CachedDynamicCast<TaskAct>(best);
  // A winner that is not a TaskAct, or has no ability, still counts as the pick; it publishes an
  // empty reference.
  board.ModifyClassEntry(BlackboardKey::SelectedAbility,
                         act && act->ability() ? Blackboard::ObjectRef(static_cast<BattleAbilityView*>(act->ability()))
                                               : Blackboard::ObjectRef());
  BattlePawn* target = best->targetBattlePawn();
  if (bbKeyPawn != BlackboardKey::None) {
    board.ModifyClassEntry(
        bbKeyPawn, target ? Blackboard::ObjectRef(static_cast<BattlePawnView*>(target)) : Blackboard::ObjectRef());
  }
  if (bbKeyTransform != BlackboardKey::None && target) {
    Transform* transform = &target->gameObject().transform();
    board.ModifyClassEntry(bbKeyTransform, Blackboard::ObjectRef(transform));
    // Reached only with a transform key set, so the flag has no effect while bbKeyTransform is
    // None.
    if (shouldFixRotationOnTarget) {
      if (BattlePawn* self = static_cast<AIController*>(mController)->battlePawn()) {
        self->FixOnTarget(&target->gameObject());
      }
    }
  }
  if (bbKeyRadius != BlackboardKey::None && target) {
    board.ModifyFloatEntry(bbKeyRadius, mController->ModelRadius(*target));
  }
  // The same live target keeps its handle (building one costs a cross cast).
  if (!target || mPreviousPickedTarget.Get() != target) mPreviousPickedTarget = BattlePawnHandle(target);
}

}  // namespace BehaviorTree
