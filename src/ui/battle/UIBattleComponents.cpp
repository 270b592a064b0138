/*
 * Runs the Register functions of three battle screens, so one call covers them all.
 */
#include "ui/battle/UIBattleComponents.h"

#include "ui/battle/UISystemBattleResult.h"
#include "ui/battle/UISystemBattleResultState.h"

void RegisterUIBattleComponents() {
  UISystemBattleResult::Register();
  UISystemBattleResultState::Register();
  UISystemPostBattle::Register();
}
