#pragma once
// AnimatedScreen: a screen whose entrance and exit are played by the Animator on its root
// object, through the "TransitionIn" and "TransitionOut" triggers; a root without an
// Animator shows and leaves without them. Screens that do more on a transition override
// and call these. Main thread only.

#include "ui/framework/UISystem.h"

class Animator;

class AnimatedScreen : public UISystem {
 protected:
  void TransitionIn() override;
  void TransitionOut() override;

  // The root object's Animator; null when it has none.
  Animator* animator() const;
};
