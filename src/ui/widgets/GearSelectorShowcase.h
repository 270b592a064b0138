#pragma once
// GearSelectorShowcase: a developer screen (scene "GearSelectors", registered in builds
// other than release) that fills an offline inventory with sample gear and opens the
// gear picker over it with two pieces already picked (one of them refined, so hidden
// while reinforced gear is not shown), so that a screenshot run can photograph it and
// tap through it. No flow of the game loads its scene.

#include "ui/framework/UISystem.h"

class GearSelectorShowcase : public UISystem {
 public:
  static void Register();

 protected:
  void PostInit() override;
};
