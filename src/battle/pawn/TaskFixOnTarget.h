#pragma once
// TaskFixOnTarget: has the ability picker lock the unit's facing on each target it
// publishes from now on.

#include "battle/ai/Task.h"

namespace BehaviorTree {

class ServicePickAbility;

class TaskFixOnTarget : public Task {
 public:
  TaskFixOnTarget(AIControllerView* controller, ServicePickAbility* service) : Task(controller), service(service) {}

  TaskState Tick(float deltaTime) override;

  ServicePickAbility* service;
};

}  // namespace BehaviorTree
