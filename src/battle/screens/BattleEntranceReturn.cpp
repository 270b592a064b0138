#include "battle/screens/BattleEntranceReturn.h"

#include "battle/screens/UISystemBattleEntrance2.h"
#include "ui/framework/UISystem.h"

namespace BattleEntranceReturn {

void Open(UISystem& screen, BattleMode mode, int32_t chapter, int32_t subData) {
  screen.TransitionOut();
  UISystemBattleEntrance2::Show(mode, chapter, subData);
  // The call back is tied to the screen: it never runs once the screen is gone.
  UISystemBattleEntrance2::WhenClosed(screen, [&screen] { screen.TransitionIn(); });
}

}  // namespace BattleEntranceReturn
