/*
 * Raises the service's fix-rotation flag, if there is a service, and finishes in the same tick.
 */
#include "battle/ai/TaskFixOnTarget.h"

#include "battle/ai/ServicePickAbility.h"

namespace BehaviorTree {

TaskState TaskFixOnTarget::Tick(float /*deltaTime*/) {
  if (service) service->shouldFixRotationOnTarget = true;
  return TaskState::Finished;
}

}  // namespace BehaviorTree
