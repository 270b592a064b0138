#pragma once
// GearScreen: the base of the gear screens whose root carries the animator that plays
// their transitions ("TransitionIn" and "TransitionOut"), opened as additive scenes.
// Main thread only.

#include "platform/Ref.h"
#include "ui/framework/UISystem.h"

class Animator;

class GearScreen : public UISystem {
 protected:
  // Finds the animator on the screen's root object; Init calls it.
  void FindAnimator();
  void TransitionIn() override;
  void TransitionOut() override;
  // A screen's Show loads its scene with this, once it has stored its arguments.
  static void LoadAdditiveScene(const char* sceneName);

  Ref<Animator> mAnimator;
};
