#pragma once
// AnimatedPanel: a panel that stays hidden until its owner opens it. Opening shows the
// panel, sets the animator trigger "TransitionIn" on its object, plays the open sound
// and makes it interactable; closing sets "TransitionOut", plays the close sound, makes
// it not interactable and hides the object kHideDelay seconds of game time later. A
// panel reopened within that time stays shown; closing a hidden panel does nothing.
// Panels that do more on a transition override the hooks. Main thread only.

#include "platform/Ref.h"
#include "platform/Routine.h"
#include "ui/framework/UIModule.h"

class Animator;

class AnimatedPanel : public UIModule {
 public:
  static constexpr float kHideDelay = 0.5f;

  void TransitionIn() override;
  void TransitionOut() override;
  // Shown and not closing.
  bool IsOpen() const;

 protected:
  // The object's Animator; null when it has none.
  Animator* animator() const;
  // Opening: after the panel is shown, before its entrance plays.
  virtual void OnOpening() {}
  // Closing: the hide delay is over, the object is about to hide.
  virtual void OnHiding() {}

 private:
  Routine HideLater();

  bool mClosing = false;
  RoutineHandle mHide;
};
