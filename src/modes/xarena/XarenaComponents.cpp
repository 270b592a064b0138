/*
 * Connects the Xarena screen to the rest of the client in two steps. RegisterXarenaComponents
 * registers the screen and its panels, while InstallXarenaHooks fills LocalXarena's static
 * callbacks, through which the state code notifies the screen, opens it and asks about the last
 * battle. The castle listener closes the loop by handing session starts to LocalXarena.
 */
#include "modes/xarena/XarenaComponents.h"

#include <memory>

#include "battle/BattlePersistentInfo.h"
#include "hub/CastleSessionListener.h"
#include "model/BattleMode.h"
#include "state/LocalXarena.h"
#include "ui/widgets/UISystemTray.h"

#include "modes/xarena/UIModuleXarenaAttackSetting.h"
#include "modes/xarena/UIModuleXarenaChallenge.h"
#include "modes/xarena/UIModuleXarenaDefenseRecord.h"
#include "modes/xarena/UIModuleXarenaDefenseSetting.h"
#include "modes/xarena/UIModuleXarenaEntrance.h"
#include "modes/xarena/UIModuleXarenaPrepare.h"
#include "modes/xarena/UIModuleXarenaSeasonRewards.h"
#include "modes/xarena/UIModuleXarenaTargetInfo.h"
#include "modes/xarena/UISystemXarena.h"

void RegisterXarenaComponents() {
  // UISystemXarena, UIModuleXarenaEntrance, UIModuleXarenaSeasonRewards
  UISystemXarena::Register();
  UIModuleXarenaEntrance::Register();
  UIModuleXarenaSeasonRewards::Register();

  // UIModuleXarenaChallenge, UIModuleXarenaTargetInfo, UIModuleXarenaDefenseRecord
  UIModuleXarenaChallenge::Register();
  UIModuleXarenaTargetInfo::Register();
  UIModuleXarenaDefenseRecord::Register();

  // UIModuleXarenaAttackSetting, UIModuleXarenaDefenseSetting, UIModuleXarenaPrepare
  UIModuleXarenaAttackSetting::Register();
  UIModuleXarenaDefenseSetting::Register();
  UIModuleXarenaPrepare::Register();
}

namespace {
// Held at file scope, so the listener is not released when InstallXarenaHooks returns.
std::shared_ptr<CastleSessionListener> gCastleReturn;
}  // namespace

void InstallXarenaHooks() {
  // UISystemXarena: LocalXarena's notices reach the open screen; the castle's return from
  // an Xarena battle opens the screen again on the adventure tab.
  LocalXarena::screenListener = &UISystemXarena::OnNotice;
  // The mode is read at each call, not at install time, so the answer follows the battle record as
  // it then stands; XarenaMatchStart::Begin is what sets it to Xarena.
  LocalXarena::lastBattleWasXarena = [] { return BattlePersistentInfo::mode() == BattleMode::Xarena; };
  LocalXarena::screenOpener = [] {
    UISystemTray::StoreTab(UISystemTray::TrayButton::Adventure);
    UISystemXarena::Show(XarenaSubSystemTag::Nothing);
  };
  CastleSessionListener::Install(gCastleReturn, &LocalXarena::OnCastleSessionStart);
}
