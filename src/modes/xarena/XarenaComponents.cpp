#include "modes/xarena/XarenaComponents.h"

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

void InstallXarenaHooks() {
  // UISystemXarena: LocalXarena's notices reach the open screen.
}
