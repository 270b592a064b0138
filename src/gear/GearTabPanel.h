#pragma once
// GearTabPanel: what the two panels of the gear tab hosts share: the runtime sprites their
// gear cards draw with, and their transitions: a transition in activates the panel
// (building it first) and plays "TransitionIn"; a transition out plays "TransitionOut" and
// deactivates the panel kDeactivateDelay seconds later unless a transition in comes first.
// Main thread only.

#include <memory>

#include "platform/Ref.h"
#include "platform/Routine.h"
#include "ui/framework/UIModule.h"

class Animator;
class UIRuntimeSpriteHolder;
namespace Wrapper {
class Gear;
}

class GearTabPanel : public UIModule {
 public:
  using GearPtr = std::shared_ptr<Wrapper::Gear>;

  static constexpr float kDeactivateDelay = 0.5f;

  Ref<UIRuntimeSpriteHolder> runtimeSprites;

  void TransitionIn() override;
  void TransitionOut() override;

 protected:
  Ref<Animator> mAnimator;

 private:
  Routine DeactivateLater();

  RoutineHandle mDeactivate;
};
