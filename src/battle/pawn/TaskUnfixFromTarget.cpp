/*
 * Undoes TaskFixOnTarget: it clears the picker's flag, releases the pawn's facing and finishes in
 * the same tick.
 */
#include "battle/pawn/TaskUnfixFromTarget.h"

#include "battle/pawn/AIController.h"
#include "battle/pawn/BattlePawn.h"
#include "battle/pawn/ServicePickAbility.h"
#include "platform/GameObject.h"

namespace BehaviorTree {

TaskUnfixFromTarget::TaskUnfixFromTarget(AIController* controller, ServicePickAbility* service)
    : Task(controller), service(service) {}

TaskState TaskUnfixFromTarget::Tick(float /*deltaTime*/) {
  // Cleared before the release, so the flag is already down when the pawn lets go. Each step also
  // runs without the other's object.
  if (service) service->shouldFixRotationOnTarget = false;
  if (BattlePawn* pawn = static_cast<AIController*>(mController)->battlePawn()) pawn->UnfixFromTarget();
  return TaskState::Finished;
}

}  // namespace BehaviorTree
