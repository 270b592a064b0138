#pragma once
// BattleResultShowcase: a developer screen (scene "BattleResults", registered in builds
// other than release) that opens the result popups no battle of this build reaches yet,
// on sample data, so that a screenshot run can photograph each: the ticket result with
// an account that rose by 150 experience, then the round result header of a won and of a
// lost round. No flow of the game loads its scene.

#include "battle/screens/ResultShowcase.h"

class BattleResultShowcase : public ResultShowcase {
 public:
  static void Register();

 private:
  void Prepare() override;
  Routine Sequence() override;
};
