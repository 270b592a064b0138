#include "battle/screens/BattleEntranceReturn.h"

#include "battle/screens/UISystemBattleEntrance2.h"
#include "core/TimerEvents.h"
#include "platform/Ref.h"
#include "ui/framework/UISystem.h"

namespace BattleEntranceReturn {

void Open(UISystem& screen, BattleMode mode, int32_t chapter, int32_t subData) {
  screen.TransitionOut();
  UISystemBattleEntrance2::Show(mode, chapter, subData);
  TimerEvents::Add(kWatchDelay,
                   TimerEvents::Callback(&screen,
                                         [&screen] {
                                           UISystemBattleEntrance2* entrance = UISystem::Get<UISystemBattleEntrance2>();
                                           if (!entrance) return screen.TransitionIn();
                                           entrance->OnClose.AddListener(Ref<Object>(&screen),
                                                                         [&screen] { screen.TransitionIn(); });
                                         }),
                   false);
}

}  // namespace BattleEntranceReturn
