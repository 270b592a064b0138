#pragma once
// BattleRewardShowcase: a developer screen (scene "BattleRewards", registered in builds
// other than release) that plays a challenge victory's result on sample data: a sample
// account that gained 150 experience, and the base reward and drops delivered the way the
// world server delivers them (175, then 171), so that a screenshot run can photograph
// the reward sequence. No flow of the game loads its scene.

#include "platform/Routine.h"
#include "ui/framework/UISystem.h"

class BattleRewardShowcase : public UISystem {
 public:
  static void Register();

 protected:
  void PostInit() override;

 private:
  Routine Sequence();
};
