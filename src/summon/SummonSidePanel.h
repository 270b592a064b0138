#pragma once
// SummonSidePanel: a side panel of the summon hall (rates, faction switch, appointment
// helper and selector). It starts inactive; coming in activates it, builds it once,
// refreshes it and plays its animator's "TransitionIn"; going out plays "TransitionOut"
// and deactivates it once the animation is over. Main thread only.

#include "platform/Ref.h"
#include "ui/framework/UIModule.h"

class Animator;

class SummonSidePanel : public UIModule {
 public:
  static constexpr float kDeactivateDelay = 0.5f;

  void TransitionIn() override;
  void TransitionOut() override;
  // Shows the panel's current state.
  virtual void Refresh() = 0;

 protected:
  Ref<Animator> mAnimator;
};
