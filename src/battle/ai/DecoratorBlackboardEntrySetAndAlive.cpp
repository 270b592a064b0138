#include "battle/ai/DecoratorBlackboardEntrySetAndAlive.h"

#include "battle/BattlePawnView.h"
#include "battle/ai/AIControllerView.h"
#include "battle/ai/Blackboard.h"

namespace BehaviorTree {

bool DecoratorBlackboardEntrySetAndAlive::ConditionCheck() {
  const Blackboard& board = mController->blackboard();
  if (!board.EntrySet(bbKey)) return false;
  BattlePawnView* unit = nullptr;
  return board.RetrieveClassEntry(bbKey, unit) && unit->alive();
}

}  // namespace BehaviorTree
