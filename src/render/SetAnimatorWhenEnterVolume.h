#pragma once
// SetAnimatorWhenEnterVolume: on a trigger volume; whenever a collider enters it, sets
// the trigger `trigger` on the animator of `target` (nothing when the target or its
// animator is gone).

#include <string>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"

class SetAnimatorWhenEnterVolume : public Component {
 public:
  Ref<GameObject> target;
  std::string trigger;

  static void Register();

 protected:
  void OnTriggerEnter(Collider& other) override;
};
