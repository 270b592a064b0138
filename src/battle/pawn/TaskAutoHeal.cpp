/*
 * Offers a heal at priority 1 while the battle is in combat and the controller has a heal target,
 * and takes its booking time from the auto attack's interval.
 */
#include "battle/pawn/TaskAutoHeal.h"

#include "battle/BattleStatics.h"
#include "battle/pawn/AIController.h"
#include "battle/pawn/BattleAbility.h"
#include "battle/pawn/BattlePawn.h"
#include "battle/pawn/TaskAutoAttack.h"
#include "platform/GameObject.h"

namespace BehaviorTree {

float TaskAutoHeal::EvaluatePriority() {
  BattlePawn* heal = BattleStatics::inCombat() ? ai()->targetHeal() : nullptr;
  // Set on each evaluation, with null when there is nobody to heal, whereas TaskAutoAttack keeps
  // its last target.
  SetTargetPawn(heal);
  mPriority = heal ? 1.0f : 0.0f;
  return mPriority;
}

BattlePawn* TaskAutoHeal::GetTarget() { return static_cast<BattlePawn*>(targetPawn()); }

float TaskAutoHeal::ActingTime() {
  const BattlePawn* pawn = mAbility ? mAbility->battlePawn() : nullptr;
  return pawn ? TaskAutoAttack::AutoAttackInterval(*pawn) : 0.0f;
}

}  // namespace BehaviorTree
