/*
 * Forwards the blackboard's stored position to the pawn's agent on each evaluation, but only while
 * a target pawn is stored as well; if either entry is missing, the agent is left as it was.
 */
#include "battle/pawn/ServiceAdjustCombatLocation.h"

#include "battle/ai/Blackboard.h"
#include "battle/pawn/AIController.h"
#include "battle/pawn/BattlePawn.h"
#include "platform/GameObject.h"

namespace BehaviorTree {

ServiceAdjustCombatLocation::ServiceAdjustCombatLocation(AIController* controller, float interval, float deviation)
    : Service(controller, interval, deviation), mPawn(controller->battlePawn()) {}

void ServiceAdjustCombatLocation::Evaluate() {
  const Blackboard& board = mController->blackboard();
  BattlePawnView* target = nullptr;
  glm::vec3 position{0.0f};
  if (!mPawn || !board.RetrieveClassEntry(bbKeyTargetPawn, target) ||
      !board.RetrieveVectorEntry(bbKeyTargetPosition, position)) {
    return;
  }
  // The angular speed is zeroed only when SetAgentDestination returns true; otherwise the agent
  // keeps its turning rate.
  if (mPawn->SetAgentDestination(position.x, position.y, position.z)) mPawn->SetAgentAngularSpeed(0.0f);
}

}  // namespace BehaviorTree
