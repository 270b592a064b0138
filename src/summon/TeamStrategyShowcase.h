#pragma once
// TeamStrategyShowcase: a developer screen (scene "TeamStrategyShowcase", registered in
// builds other than release) that opens the team strategy screen for the active team
// over the sample roster, its first position set to attack the boss, so that a
// screenshot run can photograph its first state, as a player at the chapter kChapter
// sees it. A player reaches the strategy screen
// from team settings once the team strategy feature is unlocked.

#include <cstdint>

#include "ui/framework/UISystem.h"

class TeamStrategyShowcase : public UISystem {
 public:
  static constexpr int32_t kChapter = 2005;

  static void Register();

 protected:
  void PostInit() override;
};
