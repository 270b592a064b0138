#include "battle/ai/DecoratorBlackboardEntrySetAndUnchanged.h"

#include "battle/ai/AIControllerView.h"

namespace BehaviorTree {

bool DecoratorBlackboardEntrySetAndUnchanged::ConditionCheck() {
  const Blackboard::Entry* entry = mController->blackboard().GetEntry(bbKey);
  const bool holdsObject = entry && entry->mType == Blackboard::BlackboardEntryType::Component;
  // Whether the object lives is read once: each read resolves its handle.
  const bool present = holdsObject && entry->mClassValue.present();
  const bool met = present && entry->mClassValue.SameAs(mPrevEntryValue);
  mPrevEntryValue = present ? entry->mClassValue : Blackboard::ObjectRef();
  return met;
}

}  // namespace BehaviorTree
