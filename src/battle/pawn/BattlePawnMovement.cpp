// BattlePawn: movement through the navigation agent and facing a fixed target.

#include <bit>
#include <cstdint>
#include <cstring>

#include "battle/BattleKeyframes.h"
#include "battle/pawn/BattlePawn.h"
#include "battle/pawn/BattlePawnRecorder.h"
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
  if (!agent->enabled()) {
    agent->SetEnabled(true);
    EndDeadRest();
  }
  if (!agent->SetDestination({x, y, z})) return false;
  agent->SetIsStopped(false);
  if (BattlePawnRecorder* recorder = mRecorder.Get()) recorder->RecordDestination(x, y, z);
  return true;
}

void BattlePawn::StopAgent() {
  NavMeshAgent* agent = mAgent.Get();
  if (agent && agent->enabled() && agent->gameObject().activeInHierarchy()) agent->SetIsStopped(true);
  // (9999, 9999, 9999) marks a stop in the replay.
  if (BattlePawnRecorder* recorder = mRecorder.Get()) {
    constexpr float stop = DataStructure::DestinationKeyframe::kStop;
    recorder->RecordDestination(stop, stop, stop);
  }
}

void BattlePawn::FixOnTarget(GameObject* target) {
  mFixed = true;
  mFixedTarget = target;
  // The local rotation's yaw, kept with the rotation it was read from: a unit fixed again
  // without having turned reads it again.
  const Transform& own = gameObject().transform();
  const glm::quat& rotation = own.localRotation();
  static_assert(sizeof rotation == sizeof mFixEulerRotation);
  if (!mFixEulerKept || std::memcmp(&rotation, mFixEulerRotation.data(), sizeof rotation) != 0) {
    mFixEulerYaw = own.localEulerAngles().y;
    std::memcpy(mFixEulerRotation.data(), &rotation, sizeof rotation);
    mFixEulerKept = true;
  }
  // The same angle again leaves a settled turn settled.
  if (std::bit_cast<uint32_t>(mFixEulerYaw) != std::bit_cast<uint32_t>(mFixAngle)) {
    mFixAngle = mFixEulerYaw;
    mFixSettled = false;
  }
}

void BattlePawn::UnfixFromTarget() {
  mFixed = false;
  mFixedTarget = nullptr;
}
