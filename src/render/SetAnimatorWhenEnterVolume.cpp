/*
 * Turns a collider's entry into an animator trigger, looking the animator up afresh each time, so
 * one added or replaced after the start is still found.
 */
#include "render/SetAnimatorWhenEnterVolume.h"

#include "platform/Animator.h"
#include "platform/ComponentRegistry.h"

void SetAnimatorWhenEnterVolume::OnTriggerEnter(Collider& /*other*/) {
  const GameObject* object = target.Get();
  Animator* animator = object ? object->GetComponent<Animator>() : nullptr;
  // An empty trigger name, the default, makes the entry do nothing.
  if (animator && !trigger.empty()) animator->SetTrigger(trigger);
}

void SetAnimatorWhenEnterVolume::Register() {
  ComponentRegistry::Register<SetAnimatorWhenEnterVolume>("SetAnimatorWhenEnterVolume")
      .Property<Ref<GameObject>>(
          "target", [](SetAnimatorWhenEnterVolume& c, const Ref<GameObject>& v) { c.target = v; },
          [](const SetAnimatorWhenEnterVolume& c) { return c.target; })
      .Property("trigger", &SetAnimatorWhenEnterVolume::trigger);
}
