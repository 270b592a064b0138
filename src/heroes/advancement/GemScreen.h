#pragma once
// GemScreen: what the gem change, reinforce and upgrade screens share: the background
// and the window's close button close the screen with a linger of 2 s, the guide button
// does nothing, and the transitions set the scene animator's "TransitionIn" and
// "TransitionOut" triggers.

#include "platform/Ref.h"
#include "ui/framework/UISystem.h"

class Animator;

class GemScreen : public UISystem {
 public:
  static constexpr float kCloseLinger = 2.0f;

 protected:
  // Binds the closing controls and finds the animator; the screens' Init calls it first.
  void InitWindow();
  void TransitionIn() override;
  void TransitionOut() override;
  void OnButtonClose();

 private:
  Ref<Animator> mAnimator;
};
