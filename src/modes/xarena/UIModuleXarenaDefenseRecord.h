#pragma once
// UIModuleXarenaDefenseRecord: the attacks on the player's defence (child "DefenseRecord").
// Main thread only.

#include <cstdint>

#include "ui/widgets/UIPopupPanel.h"

class UIModuleXarenaDefenseRecord : public UIPopupPanel {
 public:
  // Rebuilds the rows from LocalXarena's records.
  void Refresh();

  static void Register();
};
