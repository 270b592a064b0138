/*
 * Ties animator states to the camera animation below this object. Start registers two listeners,
 * which pass the entered or left state through the same name filter before they begin or end the
 * animation, so both ends of a listed state are handled alike.
 */
#include "render/VirtualCameraAnimationState.h"

#include <string_view>

#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "render/VirtualCameraAnimation.h"

void VirtualCameraAnimationState::Start() {
  Animator* animator = gameObject().GetComponent<Animator>();
  if (!animator) return;
  // The animator drops the hooks once this component dies.
  Ref<VirtualCameraAnimationState> self(this);
  animator->AddStateEnterListener(this, [self](int, const AnimatorStateInfo& state) {
    if (VirtualCameraAnimationState* hook = self.Get()) hook->OnStateEnter(state);
  });
  animator->AddStateExitListener(this, [self](int, const AnimatorStateInfo& state) {
    if (VirtualCameraAnimationState* hook = self.Get()) hook->OnStateExit(state);
  });
}

bool VirtualCameraAnimationState::Hooks(const std::string& state) const {
  if (states.empty()) return true;
  std::string_view rest = states;
  while (!rest.empty()) {
    const size_t comma = rest.find(',');
    // Without a comma, substr takes the whole remainder. For "Idle, Run" and state Run, the first
    // pass compares "Idle", the second trims " Run" to "Run" and matches.
    std::string_view name = rest.substr(0, comma);
    while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
    while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
    if (name == state) return true;
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
  return false;
}

void VirtualCameraAnimationState::OnStateEnter(const AnimatorStateInfo& state) {
  if (!Hooks(state.name)) return;
  if (auto* animation = gameObject().GetComponentInChildren<VirtualCameraAnimation>(true)) animation->AnimationBegin();
}

void VirtualCameraAnimationState::OnStateExit(const AnimatorStateInfo& state) {
  if (!Hooks(state.name)) return;
  if (auto* animation = gameObject().GetComponentInChildren<VirtualCameraAnimation>(true)) animation->AnimationEnd();
}

void VirtualCameraAnimationState::Register() {
  ComponentRegistry::Register<VirtualCameraAnimationState>("VirtualCameraAnimationState")
      .Property("states", &VirtualCameraAnimationState::states);
}
