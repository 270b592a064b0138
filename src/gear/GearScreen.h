#pragma once
// GearScreen: the base of the gear screens, opened as additive scenes; their root's
// animator plays the entrance and exit (AnimatedScreen). Main thread only.

#include "ui/framework/AnimatedScreen.h"

class GearScreen : public AnimatedScreen {
 protected:
  // A screen's Show loads its scene with this, once it has stored its arguments.
  static void LoadAdditiveScene(const char* sceneName);
};
