/*
 * Looks up bbKey, then bbKey2 only if the first is set and the second is not None.
 */
#include "battle/ai/DecoratorBlackboardEntrySet.h"

#include "battle/ai/AIControllerView.h"
#include "battle/ai/Blackboard.h"

namespace BehaviorTree {

bool DecoratorBlackboardEntrySet::ConditionCheck() {
  const Blackboard& board = *mBoard;
  return board.EntrySet(bbKey) && (bbKey2 == BlackboardKey::None || board.EntrySet(bbKey2));
}

}  // namespace BehaviorTree
