#pragma once
// TaskWait: runs for `duration` seconds of frame time; the starting frame does not count.

#include "battle/ai/Task.h"

namespace BehaviorTree {

class TaskWait : public Task {
 public:
  TaskWait(AIControllerView* controller, float duration) : Task(controller), duration(duration) {}

  TaskState Tick(float deltaTime) override;

  float duration;

 private:
  float mTimer = 0.0f;
};

}  // namespace BehaviorTree
