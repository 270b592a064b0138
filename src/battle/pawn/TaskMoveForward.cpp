/*
 * Sends the unit's agent to a point one stride further along the stage path, measured from its own
 * position or, as a group, from the team's average position. The first tick plans the route and
 * later ticks only count the timer down, so the task finishes after the repath interval and plans
 * again when it is next started. Group moves also scale the agent's speed, so that units far from
 * their place catch up.
 */
#include "battle/pawn/TaskMoveForward.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "battle/BattleStatics.h"
#include "battle/StageLayout.h"
#include "battle/StageProgression.h"
#include "battle/pawn/AIController.h"
#include "battle/pawn/BattlePawn.h"
#include "core/Defines.h"
#include "platform/GameObject.h"
#include "platform/NavMeshAgent.h"

namespace BehaviorTree {

namespace {

StageProgression* Path() {
  StageLayout* layout = BattleStatics::stageLayout();
  return layout ? layout->progression() : nullptr;
}

float SquaredLength(const glm::vec3& v) { return glm::dot(v, v); }

}  // namespace

TaskMoveForward::TaskMoveForward(AIController* controller, float direction, bool asGroup)
    : Task(controller), direction(direction), asGroup(asGroup), mPawn(controller->battlePawn()) {}

TaskState TaskMoveForward::Tick(float deltaTime) {
  if (mCurrentState != TaskState::InProgress) {
    // Must come before Repath, which in group mode replaces this speed with a scaled one; a lone
    // unit keeps it.
    if (mPawn) mPawn->SetAgentSpeed(Defines::AgentSpeed, Defines::AgentAngularSpeed);
    Repath();
    return TaskState::InProgress;
  }
  mTimer -= deltaTime;
  return mTimer < 0.0f ? TaskState::Finished : TaskState::InProgress;
}

// Builds three perpendicular axes from the walking direction and lays the slot's unit vector out
// in them, scaled by r. Walking along +z with r = 2, a unit vector of (1, 0, 0) lands at point +
// (2, 0, 0). A slot past the end of the table is handled like a negative one.
glm::vec3 TaskMoveForward::FormationDestination(const glm::vec3& point, const glm::vec3& dir, float r, float direction,
                                                int32_t slot) {
  if (slot < 0 || slot >= static_cast<int32_t>(Defines::PawnFormationUnitVector.size())) return point - dir * r;
  // The rotation looking along the walking direction with world up as up.
  glm::vec3 forward = dir * direction;
  const float length = std::sqrt(SquaredLength(forward));
  forward = length > 0.0f ? forward / length : glm::vec3(0.0f, 0.0f, 1.0f);
  glm::vec3 right = glm::cross(glm::vec3(0.0f, 1.0f, 0.0f), forward);
  const float rightLength = std::sqrt(SquaredLength(right));
  // A forward that points straight up or down makes the cross product zero, so a fixed axis stands
  // in to avoid dividing by zero.
  right = rightLength > 0.0f ? right / rightLength : glm::vec3(1.0f, 0.0f, 0.0f);
  const glm::vec3 up = glm::cross(forward, right);
  const glm::vec3& unit = Defines::PawnFormationUnitVector[static_cast<size_t>(slot)];
  return point + (right * unit.x + up * unit.y + forward * unit.z) * r;
}

void TaskMoveForward::Repath() {
  // Set ahead of the null check, so that without a pawn or path the task still runs for the
  // interval instead of finishing on its next tick.
  mTimer = repathInterval;
  StageProgression* path = Path();
  if (!mPawn || !path) return;
  if (!asGroup) {
    float s = path->At(mPawn->position());
    const glm::vec3 destination = path->SampleWithAbsoluteOffset(s, stride * direction);
    mPawn->SetAgentDestination(destination.x, destination.y, destination.z);
    return;
  }
  const glm::vec3 average = BattleStatics::GetAverageAllyPosition(mPawn->team());
  float s = path->At(average);
  const glm::vec3 point = path->SampleWithAbsoluteOffset(s, stride * direction);
  glm::vec3 dir = path->SampleDirection(s);
  const float dirLength = std::sqrt(SquaredLength(dir));
  dir = dirLength > 0.0f ? dir / dirLength : glm::vec3(0.0f, 0.0f, 1.0f);
  // A narrow stretch shrinks the formation: the spacing is the smaller of half the path width and
  // the default distance.
  const float r = std::min(path->SamplePathWidth(s) * 0.5f, Defines::PawnFormationDefaultDistance);
  const glm::vec3 destination = FormationDestination(point, dir, r, direction, mPawn->battleInfo().mIndexInTeam);
  mPawn->SetAgentDestination(destination.x, destination.y, destination.z);
  const float span = SquaredLength(point - average);
  // Compares squared distances: the unit's way to its place over the average position's way to the
  // path point. With 12 to go against 10 the rate is 1.44, clamped to 1.3, and speedScale makes
  // that 1.69 times the agent speed; a unit already at its place gets 0.6 * 1.3 = 0.78. A zero
  // span takes the top rate instead of dividing by zero.
  const float rate = span > 0.0f ? SquaredLength(destination - mPawn->position()) / span : maxSpeedRate;
  mPawn->SetAgentSpeed(std::clamp(rate, minSpeedRate, maxSpeedRate) * Defines::AgentSpeed * speedScale,
                       Defines::AgentAngularSpeed);
}

void TaskMoveForward::OnAbort() {
  NavMeshAgent* agent = mPawn ? mPawn->agent() : nullptr;
  // A dead unit or a disabled agent is left alone.
  if (agent && agent->enabled() && mPawn->alive()) mPawn->StopAgent();
}

}  // namespace BehaviorTree
