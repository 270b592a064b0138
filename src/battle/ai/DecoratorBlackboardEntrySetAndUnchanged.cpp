#include "battle/ai/DecoratorBlackboardEntrySetAndUnchanged.h"

#include "battle/ai/AIControllerView.h"

namespace BehaviorTree {

bool DecoratorBlackboardEntrySetAndUnchanged::ConditionCheck() {
  const Blackboard::Entry* entry = mController->blackboard().GetEntry(bbKey);
  const bool holdsObject = entry && entry->mType == Blackboard::BlackboardEntryType::Component;
  const Blackboard::ObjectRef current = holdsObject ? entry->mClassValue : Blackboard::ObjectRef();
  const bool met = current.present() && current.SameAs(mPrevEntryValue);
  mPrevEntryValue = current.present() ? current : Blackboard::ObjectRef();
  return met;
}

}  // namespace BehaviorTree
