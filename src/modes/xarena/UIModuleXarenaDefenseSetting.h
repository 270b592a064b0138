#pragma once
// UIModuleXarenaDefenseSetting: the Xarena screen's defence setting (child "DefenseSetting"): the player's
// three defence teams.
// Main thread only.

#include <cstdint>

#include "ui/framework/AnimatedPanel.h"

class UIModuleXarenaDefenseSetting : public AnimatedPanel {
 public:
  // With updateCache, takes a new snapshot of the defence teams first.
  void Refresh(bool updateCache);

  static void Register();
};
