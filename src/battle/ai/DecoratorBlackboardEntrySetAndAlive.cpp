#include "battle/ai/DecoratorBlackboardEntrySetAndAlive.h"

#include "battle/BattlePawnView.h"
#include "battle/ai/AIControllerView.h"
#include "battle/ai/Blackboard.h"

namespace BehaviorTree {

[[gnu::noinline]] bool DecoratorBlackboardEntrySetAndAlive::ConditionCheck() {
  // One look-up: a set object entry holding a live unit (which is also what makes the
  // entry count as set).
  const Blackboard::Entry* entry = mBoard->GetEntry(bbKey);
  if (!entry || entry->mType != Blackboard::BlackboardEntryType::Component || !entry->mHasValue) return false;
  const BattlePawnView* unit = entry->mClassValue.As<BattlePawnView>();
  return unit && unit->alive();
}

}  // namespace BehaviorTree
