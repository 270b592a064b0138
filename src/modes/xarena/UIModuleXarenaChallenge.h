#pragma once
// UIModuleXarenaChallenge: the Xarena screen's rival list (child "Challenge"): the rivals to attack and
// the day's tickets.
// Main thread only.

#include <cstdint>

#include "ui/widgets/UIPopupPanel.h"

class UIModuleXarenaChallenge : public UIPopupPanel {
 public:
  static void Register();
};
