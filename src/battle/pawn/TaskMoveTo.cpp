/*
 * Walks the unit to a blackboard position and judges the end by standstill, not by distance: ticks
 * with next to no velocity add up to a stall time that finishes the task. Starting and re-routing
 * share FindRoute, which clears that time only once the agent has accepted the destination.
 */
#include "battle/pawn/TaskMoveTo.h"

#include "battle/ai/Blackboard.h"
#include "battle/ai/Service.h"
#include "battle/pawn/AIController.h"
#include "battle/pawn/BattlePawn.h"
#include "core/Defines.h"
#include "platform/GameObject.h"
#include "platform/NavMeshAgent.h"

namespace BehaviorTree {

TaskMoveTo::TaskMoveTo(AIController* controller, BlackboardKey target)
    : Task(controller), bbKeyTarget(target), mPawn(controller->battlePawn()) {}

bool TaskMoveTo::FindRoute() {
  glm::vec3 destination{0.0f};
  if (!mPawn || !mController->blackboard().RetrieveVectorEntry(bbKeyTarget, destination)) return false;
  if (!mPawn->SetAgentDestination(destination.x, destination.y, destination.z)) return false;
  mStalledDuration = 0.0f;
  return true;
}

TaskState TaskMoveTo::Tick(float deltaTime) {
  if (mCurrentState != TaskState::InProgress) {
    if (!FindRoute()) return TaskState::Failed;
    mPawn->SetAgentSpeed(Defines::AgentSpeed, Defines::AgentAngularSpeed);
    if (NavMeshAgent* agent = mPawn->agent()) agent->SetAvoidancePriority(kAvoidancePriority);
    return TaskState::InProgress;
  }
  const NavMeshAgent* agent = mPawn ? mPawn->agent() : nullptr;
  const glm::vec3 velocity = agent ? agent->velocity() : glm::vec3(0.0f);
  // Compares squares to spare the root: 0.01 stands for a speed of 0.1.
  if (velocity.x * velocity.x + velocity.y * velocity.y + velocity.z * velocity.z < kStillVelocitySq) {
    mStalledDuration += deltaTime;
    if (mStalledDuration > kStallLimit) return TaskState::Finished;
  }
  return TaskState::InProgress;
}

void TaskMoveTo::Reroute() {
  // Runs from the service's event rather than from Tick, so it has no state to return and writes
  // mCurrentState itself.
  if (mCurrentState == TaskState::InProgress && !FindRoute()) mCurrentState = TaskState::Finished;
}

void TaskMoveTo::SetRerouteService(Service& service) {
  // The handler captures this, so the task must outlive its subscription.
  service.OnServiceEvaluated.Subscribe([this] { Reroute(); });
}

void TaskMoveTo::OnAbort() {
  NavMeshAgent* agent = mPawn ? mPawn->agent() : nullptr;
  if (agent && agent->enabled()) agent->SetIsStopped(true);
}

}  // namespace BehaviorTree
