/*
 * Sets the picker's flag for fixing rotation and finishes in the same tick, even without a picker.
 */
#include "battle/pawn/TaskFixOnTarget.h"

#include "battle/pawn/ServicePickAbility.h"

namespace BehaviorTree {

TaskState TaskFixOnTarget::Tick(float /*deltaTime*/) {
  if (service) service->shouldFixRotationOnTarget = true;
  return TaskState::Finished;
}

}  // namespace BehaviorTree
