#pragma once
// TaskKeepDistanceAndDoNothing: the idle act of a unit in combat that has nothing to
// do: it stands (where the position picker keeps it) for a second.

#include "battle/ai/Task.h"

class AIController;

namespace BehaviorTree {

class TaskKeepDistanceAndDoNothing : public Task {
 public:
  static constexpr float duration = 1.0f;
  static constexpr float kPriority = 0.25f;

  explicit TaskKeepDistanceAndDoNothing(AIController* controller);

  // 0.25 with the opponent as target while the battle is in combat; else 0 and none.
  float EvaluatePriority() override;
  TaskState Tick(float deltaTime) override;

 private:
  float mTimer = 0.0f;
};

}  // namespace BehaviorTree
