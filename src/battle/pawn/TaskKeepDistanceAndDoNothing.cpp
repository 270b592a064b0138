/*
 * Fills the time of a unit that has an opponent in combat. It bids 0.25, below the auto attack's
 * 1, and then runs on a timer without giving the unit any order.
 */
#include "battle/pawn/TaskKeepDistanceAndDoNothing.h"

#include "battle/BattleStatics.h"
#include "battle/pawn/AIController.h"
#include "battle/pawn/BattlePawn.h"
#include "platform/GameObject.h"

namespace BehaviorTree {

TaskKeepDistanceAndDoNothing::TaskKeepDistanceAndDoNothing(AIController* controller) : Task(controller) {}

float TaskKeepDistanceAndDoNothing::EvaluatePriority() {
  BattlePawn* opponent = static_cast<AIController*>(mController)->targetOpponent();
  const bool keep = opponent && BattleStatics::inCombat();
  SetTargetPawn(keep ? opponent : nullptr);
  mPriority = keep ? kPriority : 0.0f;
  return mPriority;
}

TaskState TaskKeepDistanceAndDoNothing::Tick(float deltaTime) {
  // Any state but InProgress marks a fresh start, so the timer begins again. The first tick's time
  // counts and the limit is strict: ticks of 0.5 finish on the third, at 1.5.
  if (mCurrentState != TaskState::InProgress) mTimer = 0.0f;
  mTimer += deltaTime;
  return mTimer > duration ? TaskState::Finished : TaskState::InProgress;
}

}  // namespace BehaviorTree
