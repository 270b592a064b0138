#include "battle/ai/TaskUseWhenExpellable.h"

#include "battle/BattlePawn.h"
#include "platform/GameObject.h"
#include "battle/abilities/BattleAbility.h"
#include "battle/ai/AIController.h"

namespace BehaviorTree {

bool TaskUseWhenExpellable::PreconditionMet() { return CanCast() && !Self()->enemies().empty(); }

void TaskUseWhenExpellable::SetTargetWithPriority() {
  BattlePawn* first = nullptr;
  for (BattlePawn* enemy : Self()->enemies()) {
    if (enemy && enemy->NumPositiveBattleEffect() > 0) {
      first = enemy;
      break;
    }
  }
  Fire(first ? first : Self()->enemies().front());
}

void TaskUseWhenExpellable::EvaluateByTactic() {
  int32_t count = 0;
  for (const BattlePawn* enemy : Self()->enemies()) {
    if (enemy && enemy->NumPositiveBattleEffect() > 0) ++count;
  }
  if (count >= mPolicyData) SetTargetWithPriority();
}

}  // namespace BehaviorTree
