#include "battle/ai/LoopSequence.h"

namespace BehaviorTree {

TaskState LoopSequence::Tick(float deltaTime) {
  ProcessServices(deltaTime);
  return RunInOrder(deltaTime) == TaskState::Failed ? TaskState::Failed : TaskState::InProgress;
}

float LoopSequence::EvaluatePriority() { return SumOfChildPriorities(); }

}  // namespace BehaviorTree
