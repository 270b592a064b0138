#include "battle/screens/UIBattleComponents.h"

#include <cstdint>
#include <string>

#include "battle/BattleEntranceHooks.h"
#include "battle/BattleModeBase.h"
#include "battle/BattleStatics.h"
#include "battle/screens/BattleEntranceShowcase.h"
#include "battle/screens/BattleResultShowcase.h"
#include "battle/screens/BattleResultVersusProcess.h"
#include "battle/screens/BattleRewardShowcase.h"
#include "battle/screens/TeamEntryShowcase.h"
#include "battle/screens/UISystemBattleEntrance.h"
#include "battle/screens/UISystemBattleEntrance2.h"
#include "battle/screens/UISystemBattleResult.h"
#include "battle/screens/UISystemBattleResultMultiTeam.h"
#include "battle/screens/UISystemBattleResultState.h"
#include "battle/screens/UISystemBattleResultTerse.h"
#include "battle/screens/UISystemBattleTicketResult.h"
#include "battle/screens/VersusResultShowcase.h"
#include "ui/framework/ClientSession.h"
#include "ui/framework/UISystemFade.h"
#include "ui/framework/UISystemPopupBox.h"

void RegisterUIBattleComponents() {
  UISystemBattleResult::Register();
  UISystemBattleResultState::Register();
  UISystemPostBattle::Register();
  UISystemBattleResultTerse::Register();
  UISystemBattleTicketResult::Register();
  UISystemBattleEntrance::Register();
  BattleResultVersusProcess::Install();
  UISystemBattleResultMultiTeam::Register();
  UISystemBattleEntrance2::Register();
#ifdef GAME_DEVELOPER_BUILD
  BattleResultShowcase::Register();
  BattleEntranceShowcase::Register();
  BattleRewardShowcase::Register();
  VersusResultShowcase::Register();
  TeamEntryShowcase::Register();
#endif
  InstallBattleScreenHooks();
}

void InstallBattleScreenHooks() {
  // A battle closes the loading screen once its chapter intro has played.
  BattleModeBase::SetLoadingCloser(&UISystemFade::RemoveLoading);
  // The battle entrance fades out before it loads the battle scenes.
  BattleEntranceHooks::showFade = &UISystemFade::Show;
  // The battle entrance's notices (a replay that does not exist).
  BattleEntranceHooks::showPopup = [](const std::string& text, int32_t buttonLayout) {
    if (UISystemPopupBox* box = UISystemPopupBox::Show(text)) box->SetButtonLayout(buttonLayout);
  };
  // The battle the session pauses and leaves is the registry's.
  ClientSession::battleHooks = {
      .exists = [] { return BattleStatics::battleMode() != nullptr; },
      .running =
          [] {
            const BattleModeBase* mode = BattleStatics::battleMode();
            return mode && mode->state() == BattleState::InProgress;
          },
      .paused =
          [] {
            const BattleModeBase* mode = BattleStatics::battleMode();
            return mode && mode->paused();
          },
      .pause =
          [](bool paused) {
            if (BattleModeBase* mode = BattleStatics::battleMode()) mode->Pause(paused);
          },
      .leave = [] { BattleStatics::ExitBattle(false, 0); },
  };
}
