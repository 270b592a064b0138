#include "battle/ai/DecoratorBlackboardEntrySetAndUnchanged.h"

#include "battle/ai/AIControllerView.h"

namespace BehaviorTree {

[[gnu::noinline]] bool DecoratorBlackboardEntrySetAndUnchanged::ConditionCheck() {
  const Blackboard::Entry* entry = mBoard->GetEntry(bbKey);
  // Whether the object lives is read once: each read resolves its handle.
  if (!entry || entry->mType != Blackboard::BlackboardEntryType::Component || !entry->mClassValue.present()) {
    mPrevEntryValue = Blackboard::ObjectRef();
    return false;
  }
  // The same object needs no copy: only the identity is compared at the next check.
  if (entry->mClassValue.SameAs(mPrevEntryValue)) return true;
  mPrevEntryValue = entry->mClassValue;
  return false;
}

}  // namespace BehaviorTree
