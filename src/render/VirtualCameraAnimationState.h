#pragma once
// VirtualCameraAnimationState: a hook on states of the animator on its object. When the
// animator enters one of `states` (names, comma-separated; empty: every state), the first
// VirtualCameraAnimation on the animator's object or below begins; when it leaves it, it
// ends.

#include <string>

#include "platform/Animator.h"
#include "platform/Component.h"

class VirtualCameraAnimationState : public Component {
 public:
  std::string states;

  static void Register();

 protected:
  void Start() override;

 private:
  bool Hooks(const std::string& state) const;
  void OnStateEnter(const AnimatorStateInfo& state);
  void OnStateExit(const AnimatorStateInfo& state);
};
