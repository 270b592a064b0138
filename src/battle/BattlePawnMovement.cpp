// BattlePawn: movement through the navigation agent and facing a fixed target.

#include "battle/BattlePawn.h"
#include "platform/GameObject.h"
#include "platform/NavMeshAgent.h"
#include "platform/Transform.h"

void BattlePawn::SetAgentSpeed(float speed, float angularSpeed) {
  mAgentBaseSpeed = speed;
  mAgentBaseAngularSpeed = angularSpeed;
}

void BattlePawn::SetAgentAngularSpeed(float angularSpeed) { mAgentBaseAngularSpeed = angularSpeed; }

bool BattlePawn::SetAgentDestination(float x, float y, float z) {
  NavMeshAgent* agent = mAgent.Get();
  if (!agent) return false;
  if (!agent->enabled()) agent->SetEnabled(true);
  if (!agent->SetDestination({x, y, z})) return false;
  agent->SetIsStopped(false);
  // A destination keyframe with the point is recorded here once the recorder joins.
  return true;
}

void BattlePawn::StopAgent() {
  NavMeshAgent* agent = mAgent.Get();
  if (agent && agent->enabled() && agent->gameObject().activeInHierarchy()) agent->SetIsStopped(true);
  // A destination keyframe at (9999, 9999, 9999), the replay's stop marker, is recorded
  // here once the recorder joins.
}

void BattlePawn::FixOnTarget(GameObject* target) {
  mFixed = true;
  mFixedTarget = target;
  mFixAngle = gameObject().transform().localEulerAngles().y;
}

void BattlePawn::UnfixFromTarget() {
  mFixed = false;
  mFixedTarget = nullptr;
}
