#pragma once
// UIModuleXarenaAttackSetting: the Xarena screen's attack setting (child "AttackSetting"): the rival's
// three defence teams against the player's three attack teams, and the battle start.
// Main thread only.

#include <cstdint>

#include "model/XarenaParticipant.h"
#include "ui/framework/AnimatedPanel.h"

class UIModuleXarenaAttackSetting : public AnimatedPanel {
 public:
  // Prepares the rival's teams, opens the panel and refreshes it.
  void Show(const DataStructure::XarenaParticipant& target);
  // The team highlights, the rival's and the player's teams, the hero list and its marks.
  void Refresh();

  static void Register();
};
