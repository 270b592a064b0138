#pragma once
// TeamEntryShowcase: a developer screen (scene "TeamEntry", registered in builds other
// than release) that opens the team entry screen for campaign chapter 1001 over the
// sample roster, two of its heroes in the active team and a saved team of three, so
// that a screenshot run can photograph its first state and its team selector. A player
// reaches the screen by the hub's battle button.

#include "ui/framework/UISystem.h"

class TeamEntryShowcase : public UISystem {
 public:
  static constexpr int32_t kChapter = 1001;

  static void Register();

 protected:
  void PostInit() override;
};
