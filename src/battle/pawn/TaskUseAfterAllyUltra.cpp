/*
 * Times the unit's ultra to follow a chosen teammate's. The constructor looks the teammate up
 * once, and each evaluation then reads that teammate's ultra state and the battle clock.
 */
#include "battle/pawn/TaskUseAfterAllyUltra.h"

#include "battle/BattleModeBase.h"
#include "battle/BattleStatics.h"
#include "battle/pawn/AIController.h"
#include "battle/pawn/BattleAbility.h"
#include "battle/pawn/BattlePawn.h"
#include "platform/GameObject.h"
#include "platform/Log.h"

namespace BehaviorTree {

TaskUseAfterAllyUltra::TaskUseAfterAllyUltra(int32_t data, AIController* controller, BattleAbility* ability)
    : TaskUltra(data, controller, ability) {
  const BattlePawn* self = Self();
  if (!self) return;
  BattlePawn* found = nullptr;
  for (BattlePawnView* member : BattleStatics::GetListOfPawnInTeam(self->team(), false)) {
    // The loop runs to the end, so of several matching members the last one is followed.
    if (member && member->heroId() == data) found = dynamic_cast<BattlePawn*>(member);
  }
  mFollowTarget = Ref<BattlePawn>(found);
  Log::Info("UseAfterAllyUltra follows {0}", found ? found->heroId() : 0);
}

void TaskUseAfterAllyUltra::EvaluateByTactic() {
  const BattlePawn* follow = mFollowTarget.Get();
  if (!follow || !follow->alive()) {
    SetTargetWithPriority();
    return;
  }
  const BattleAbility* ultra = follow->ultra();
  // An ultra that is still active counts too, provided the teammate's charge is paused.
  if (ultra && ultra->isUltra() && ultra->activated() && follow->ultraChargePaused()) {
    SetTargetWithPriority();
    return;
  }
  const BattleModeBase* mode = BattleStatics::battleMode();
  const float since = (mode ? mode->elapsedTime() : 0.0f) - follow->ultraLastTriggerCompleteTime();
  // Strict at both ends: after a completion at 20, the unit may cast at 23 but not at 20 or 26.
  if (since > 0.0f && since < timeThreshold) SetTargetWithPriority();
}

}  // namespace BehaviorTree
