#pragma once
// UIModuleXarenaPrepare: the order of the player's three teams (child "Prepare"), the defence
// teams (0) or the attack teams (1).
// Main thread only.

#include <cstdint>

#include "ui/widgets/UIPopupPanel.h"

class UIModuleXarenaPrepare : public UIPopupPanel {
 public:
  // Stores the side and opens the panel.
  void Show(int32_t defOrAtt);
  int32_t defOrAtt() const { return mDefOrAtt; }

  static void Register();

 private:
  int32_t mDefOrAtt = 0;
};
