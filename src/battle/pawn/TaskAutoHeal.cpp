#include "battle/pawn/TaskAutoHeal.h"

#include "battle/pawn/BattlePawn.h"
#include "platform/GameObject.h"
#include "battle/BattleStatics.h"
#include "battle/pawn/BattleAbility.h"
#include "battle/pawn/AIController.h"
#include "battle/pawn/TaskAutoAttack.h"

namespace BehaviorTree {

float TaskAutoHeal::EvaluatePriority() {
  SetTargetPawn(nullptr);
  mPriority = 0.0f;
  if (BattleStatics::inCombat()) {
    BattlePawn* heal = ai()->targetHeal();
    SetTargetPawn(heal);
    if (heal) mPriority = 1.0f;
  }
  return mPriority;
}

BattlePawn* TaskAutoHeal::GetTarget() { return static_cast<BattlePawn*>(targetPawn()); }

float TaskAutoHeal::ActingTime() {
  const BattlePawn* pawn = mAbility ? mAbility->battlePawn() : nullptr;
  return pawn ? TaskAutoAttack::AutoAttackInterval(*pawn) : 0.0f;
}

}  // namespace BehaviorTree
