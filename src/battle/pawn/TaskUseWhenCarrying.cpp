/*
 * Serves two effect-removing policies with one template, whose flag picks both the list of units
 * and the sign of the effects counted.
 */
#include "battle/pawn/TaskUseWhenCarrying.h"

#include "battle/pawn/AIController.h"
#include "battle/pawn/BattleAbility.h"
#include "battle/pawn/BattlePawn.h"
#include "platform/GameObject.h"

namespace BehaviorTree {

template <bool Positive>
const std::vector<BattlePawn*>& TaskUseWhenCarrying<Positive>::Units() const {
  if constexpr (Positive) {
    return Self()->enemies();
  } else {
    return Self()->teamList();
  }
}

template <bool Positive>
bool TaskUseWhenCarrying<Positive>::PreconditionMet() {
  // Asks for a non-empty list instead of an opponent, since the target comes from that list.
  return CanCast() && !Units().empty();
}

template <bool Positive>
void TaskUseWhenCarrying<Positive>::SetTargetWithPriority() {
  Fire(FirstCarrying(Units(), Positive));
}

template <bool Positive>
void TaskUseWhenCarrying<Positive>::EvaluateByTactic() {
  if (CountCarrying(Units(), Positive) >= mPolicyData) SetTargetWithPriority();
}

// The member definitions are in this source file, so these instantiations supply the code that the
// header's extern declarations promise.
template class TaskUseWhenCarrying<true>;
template class TaskUseWhenCarrying<false>;

}  // namespace BehaviorTree
