/*
 * Applies the speeds given at construction and the avoidance priority in one tick, then finishes,
 * even when there is no pawn.
 */
#include "battle/pawn/TaskSetAgentSpeed.h"

#include "battle/pawn/AIController.h"
#include "battle/pawn/BattlePawn.h"
#include "platform/GameObject.h"
#include "platform/NavMeshAgent.h"

namespace BehaviorTree {

TaskSetAgentSpeed::TaskSetAgentSpeed(AIController* controller, float speed, float angularSpeed)
    : Task(controller), speed(speed), angularSpeed(angularSpeed) {}

TaskState TaskSetAgentSpeed::Tick(float /*deltaTime*/) {
  if (BattlePawn* pawn = static_cast<AIController*>(mController)->battlePawn()) {
    pawn->SetAgentSpeed(speed, angularSpeed);
    // TaskMoveTo gives the agent 49 when it starts; this sets it to 50.
    if (NavMeshAgent* agent = pawn->agent()) agent->SetAvoidancePriority(kAvoidancePriority);
  }
  return TaskState::Finished;
}

}  // namespace BehaviorTree
