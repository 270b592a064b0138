/*
 * Awake subscribes to battle state changes, and the handler compares each new state's number with
 * the authored one before setting the trigger.
 */
#include "battle/presentation/SetAnimatorTriggerWhenBattleStateChange.h"

#include "battle/BattleState.h"
#include "core/Events.h"
#include "platform/Animator.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"

void SetAnimatorTriggerWhenBattleStateChange::Register() {
  ComponentRegistry::Register<SetAnimatorTriggerWhenBattleStateChange>("SetAnimatorTriggerWhenBattleStateChange")
      .Property("state", &SetAnimatorTriggerWhenBattleStateChange::state)
      .Property("trigger", &SetAnimatorTriggerWhenBattleStateChange::trigger);
}

void SetAnimatorTriggerWhenBattleStateChange::Awake() {
  Events::Subscribe(EventEnum::BattleStateChange, this, &SetAnimatorTriggerWhenBattleStateChange::OnBattleStateChange);
}

void SetAnimatorTriggerWhenBattleStateChange::OnBattleStateChange(BattleState changed) {
  if (static_cast<int32_t>(changed) != state) return;
  // The animator is looked up at each match, so one added after Awake is found, and an object
  // without one is passed over.
  if (Animator* animator = gameObject().GetComponent<Animator>()) animator->SetTrigger(trigger);
}
