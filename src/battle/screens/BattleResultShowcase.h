#pragma once
// BattleResultShowcase: a developer screen (scene "BattleResults", registered in builds
// other than release) that opens the result popups no battle of this build reaches yet,
// on sample data, so that a screenshot run can photograph each: the ticket result with
// an account that rose by 150 experience, then the round result header of a won and of a
// lost round. No flow of the game loads its scene.

#include "platform/Routine.h"
#include "ui/framework/UISystem.h"

class BattleResultShowcase : public UISystem {
 public:
  static void Register();

 protected:
  void PostInit() override;

 private:
  Routine Sequence();
};
