#pragma once
// GemScreen: what the gem change, reinforce and upgrade screens share: the background
// and the window's close button close the screen with a linger of 2 s, the guide button
// does nothing, and the transitions set the scene animator's "TransitionIn" and
// "TransitionOut" triggers.

#include "platform/Ref.h"
#include "ui/framework/AnimatedScreen.h"

class GemScreen : public AnimatedScreen {
 public:
  static constexpr float kCloseLinger = 2.0f;

 protected:
  // Binds the closing controls and finds the animator; the screens' Init calls it first.
  void InitWindow();
  void OnButtonClose();

 private:
};
