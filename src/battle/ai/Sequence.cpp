#include "battle/ai/Sequence.h"

namespace BehaviorTree {

TaskState Sequence::Tick(float deltaTime) {
  ProcessServices(deltaTime);
  return RunInOrder(deltaTime);
}

float Sequence::EvaluatePriority() { return SumOfChildPriorities(); }

}  // namespace BehaviorTree
