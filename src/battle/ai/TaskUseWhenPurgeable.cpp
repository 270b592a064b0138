#include "battle/ai/TaskUseWhenPurgeable.h"

#include "battle/BattlePawn.h"
#include "platform/GameObject.h"
#include "battle/abilities/BattleAbility.h"
#include "battle/ai/AIController.h"

namespace BehaviorTree {

bool TaskUseWhenPurgeable::PreconditionMet() { return CanCast() && !Self()->teamList().empty(); }

void TaskUseWhenPurgeable::SetTargetWithPriority() {
  BattlePawn* first = nullptr;
  for (BattlePawn* member : Self()->teamList()) {
    if (member && member->NumNegativeBattleEffect() > 0) {
      first = member;
      break;
    }
  }
  Fire(first ? first : Self()->teamList().front());
}

void TaskUseWhenPurgeable::EvaluateByTactic() {
  int32_t count = 0;
  for (const BattlePawn* member : Self()->teamList()) {
    if (member && member->NumNegativeBattleEffect() > 0) ++count;
  }
  if (count >= mPolicyData) SetTargetWithPriority();
}

}  // namespace BehaviorTree
