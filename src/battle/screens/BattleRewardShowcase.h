#pragma once
// BattleRewardShowcase: a developer screen (scene "BattleRewards", registered in builds
// other than release) that plays a challenge victory's result on sample data: a sample
// account that gained 150 experience, and the base reward and drops delivered the way the
// world server delivers them (175, then 171), so that a screenshot run can photograph
// the reward sequence. No flow of the game loads its scene.

#include "battle/screens/ResultShowcase.h"

class BattleRewardShowcase : public ResultShowcase {
 public:
  static void Register();

 private:
  void Prepare() override;
  Routine Sequence() override;
};
