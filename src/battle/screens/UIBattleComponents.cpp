#include "battle/screens/UIBattleComponents.h"

#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "battle/BattleEntranceHooks.h"
#include "battle/BattleModeBase.h"
#include "battle/BattleStatics.h"
#include "battle/modes/BattleModeHooks.h"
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
#include "battle/screens/XarenaRounds.h"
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
  ClientSession::BattleHooks& battle = ClientSession::battleHooks;
  battle.exists = [] { return BattleStatics::battleMode() != nullptr; };
  battle.running = [] {
    const BattleModeBase* mode = BattleStatics::battleMode();
    return mode && mode->state() == BattleState::InProgress;
  };
  battle.paused = [] {
    const BattleModeBase* mode = BattleStatics::battleMode();
    return mode && mode->paused();
  };
  battle.pause = [](bool paused) {
    if (BattleModeBase* mode = BattleStatics::battleMode()) mode->Pause(paused);
  };
  battle.leave = [] { BattleStatics::ExitBattle(false, 0); };
  // The battle modes' popup with OK, whose press runs the mode's continuation.
  BattleModeHooks::confirmPopup = [](const std::string& text, std::function<void()> onOk) {
    UISystemPopupBox* box = UISystemPopupBox::Show(text);
    if (!box) return;
    box->SetButtonLayout(1);
    if (onOk) box->OnOK.AddListener(std::move(onOk));
  };
  // A map mode waits for the result screen to close before it returns to its map.
  BattleModeHooks::resultScreenOpen = [] {
    const UISystemBattleResult* screen = UISystem::Get<UISystemBattleResult>();
    return screen && !screen->closing();
  };
  // A Xarena series: the terse header after a round that leaves it undecided, then the
  // next round.
  BattleModeHooks::terseResultScreen = [](BattleResult result, const std::function<void()>& onContinue) {
    UISystemBattleResultTerse::Show(result, onContinue);
  };
  BattleModeHooks::xarenaGoonBattle = &XarenaRounds::GoonBattle;
}
