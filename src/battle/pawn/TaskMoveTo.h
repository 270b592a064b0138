#pragma once
// TaskMoveTo: walks the unit to the position under its key. It fails when there is none
// or the agent refuses it, finishes once the agent has stood still for more than half a
// second, and re-routes whenever its re-route service picks a new position.

#include "battle/ai/BlackboardKey.h"
#include "battle/ai/Task.h"

class AIController;
class BattlePawn;

namespace BehaviorTree {

class Service;

class TaskMoveTo : public Task {
 public:
  static constexpr int kAvoidancePriority = 49;
  static constexpr float kStallLimit = 0.5f;
  static constexpr float kStillVelocitySq = 0.01f;

  TaskMoveTo(AIController* controller, BlackboardKey target);

  TaskState Tick(float deltaTime) override;
  void OnAbort() override;
  // Sends the destination to the agent; false without one or when refused.
  bool FindRoute();
  // A new position was picked: re-route a running task, which ends when that fails.
  void Reroute();
  // Subscribes Reroute to the service's evaluations.
  void SetRerouteService(Service& service);

  BlackboardKey bbKeyTarget;
  float stalledDuration() const { return mStalledDuration; }

 private:
  BattlePawn* mPawn;
  float mStalledDuration = 0.0f;
};

}  // namespace BehaviorTree
