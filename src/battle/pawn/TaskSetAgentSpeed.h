#pragma once
// TaskSetAgentSpeed: sets the unit's base and angular speed and its avoidance priority.

#include "battle/ai/Task.h"

class AIController;

namespace BehaviorTree {

class TaskSetAgentSpeed : public Task {
 public:
  static constexpr int kAvoidancePriority = 50;

  TaskSetAgentSpeed(AIController* controller, float speed, float angularSpeed);

  TaskState Tick(float deltaTime) override;

  float speed;
  float angularSpeed;
};

}  // namespace BehaviorTree
