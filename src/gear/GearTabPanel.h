#pragma once
// GearTabPanel: what the two panels of the gear refine screen share: a transition in
// activates the panel (building it first) and plays "TransitionIn"; a transition out
// plays "TransitionOut" and deactivates the panel kDeactivateDelay seconds later unless a
// transition in comes first. Main thread only.

#include "platform/Ref.h"
#include "platform/Routine.h"
#include "ui/framework/UIModule.h"

class Animator;

class GearTabPanel : public UIModule {
 public:
  static constexpr float kDeactivateDelay = 0.5f;

  void TransitionIn() override;
  void TransitionOut() override;

 protected:
  Ref<Animator> mAnimator;

 private:
  Routine DeactivateLater();

  RoutineHandle mDeactivate;
};
