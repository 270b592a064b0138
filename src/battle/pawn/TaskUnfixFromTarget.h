#pragma once
// TaskUnfixFromTarget: stops the ability picker's facing lock (when it has a picker) and
// releases the unit's facing.

#include "battle/ai/Task.h"

class AIController;

namespace BehaviorTree {

class ServicePickAbility;

class TaskUnfixFromTarget : public Task {
 public:
  TaskUnfixFromTarget(AIController* controller, ServicePickAbility* service);

  TaskState Tick(float deltaTime) override;

  ServicePickAbility* service;
};

}  // namespace BehaviorTree
