#pragma once
// SummonSidePanel: a side panel of the summon hall (rates, faction switch, appointment
// helper and selector). It starts inactive; coming in activates it, builds it once,
// refreshes it and plays its animator's "TransitionIn"; going out plays "TransitionOut"
// and deactivates it once the animation is over. Building binds the close buttons
// ("Background", "Window/ButtonClose" and, where the panel has them,
// "Window/ButtonLayout/ButtonCancel" and "Window/ButtonLayout/ButtonOK"), then lets the
// panel find its own widgets. Main thread only.

#include "platform/Ref.h"
#include "ui/framework/UIModule.h"

class Animator;
class GameObject;

class SummonSidePanel : public UIModule {
 public:
  static constexpr float kDeactivateDelay = 0.5f;

  // Builds the panel once; later calls do nothing.
  void Init() final;
  void TransitionIn() override;
  void TransitionOut() override;
  // Shows the panel's current state.
  virtual void Refresh() = 0;
  // A close or cancel button: the panel goes out.
  virtual void OnButtonClose() { TransitionOut(); }
  // The OK button of the panels that have one.
  virtual void OnButtonOK() {}

 protected:
  // Finds the panel's own widgets below root, on the first Init.
  virtual void Build(GameObject& root) = 0;

  Ref<Animator> mAnimator;

 private:
  bool mInitialized = false;
};
