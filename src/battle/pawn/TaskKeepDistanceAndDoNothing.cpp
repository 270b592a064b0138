#include "battle/pawn/TaskKeepDistanceAndDoNothing.h"

#include "battle/pawn/BattlePawn.h"
#include "platform/GameObject.h"
#include "battle/BattleStatics.h"
#include "battle/pawn/AIController.h"

namespace BehaviorTree {

TaskKeepDistanceAndDoNothing::TaskKeepDistanceAndDoNothing(AIController* controller) : Task(controller) {}

float TaskKeepDistanceAndDoNothing::EvaluatePriority() {
  SetTargetPawn(nullptr);
  mPriority = 0.0f;
  BattlePawn* opponent = static_cast<AIController*>(mController)->targetOpponent();
  if (opponent && BattleStatics::inCombat()) {
    SetTargetPawn(opponent);
    mPriority = kPriority;
  }
  return mPriority;
}

TaskState TaskKeepDistanceAndDoNothing::Tick(float deltaTime) {
  if (mCurrentState != TaskState::InProgress) mTimer = 0.0f;
  mTimer += deltaTime;
  return mTimer > duration ? TaskState::Finished : TaskState::InProgress;
}

}  // namespace BehaviorTree
