/*
 * Zeroes its timer on the starting tick, then adds up frame time.
 */
#include "battle/pawn/TaskWait.h"

namespace BehaviorTree {

TaskState TaskWait::Tick(float deltaTime) {
  if (mCurrentState != TaskState::InProgress) {
    mTimer = 0.0f;
    return TaskState::InProgress;
  }
  mTimer += deltaTime;
  // With duration 1 and ticks of 0.5, the third tick finishes.
  return mTimer >= duration ? TaskState::Finished : TaskState::InProgress;
}

}  // namespace BehaviorTree
