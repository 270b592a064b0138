#pragma once
// UIModuleXarenaSeasonRewards: the season rewards of every tier (child "Rewards").
// Main thread only.

#include <cstdint>

#include "ui/widgets/UIPopupPanel.h"

class UIModuleXarenaSeasonRewards : public UIPopupPanel {
 public:
  static void Register();
};
