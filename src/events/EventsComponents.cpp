#include "events/EventsComponents.h"

#include "events/UIModuleEventsDailyLogin.h"
#include "events/UIModuleEventsEarlyStageQuest.h"
#include "events/UIModuleEventsNewComerLogin.h"
#include "events/UIModuleMilestoneTips.h"
#include "events/UIModuleOnlineReward.h"
#include "events/UIModuleRedeemCode.h"
#include "events/UISystemAccountDetails.h"
#include "events/UISystemAccountLevelUp.h"
#include "events/UISystemAchievement.h"
#include "events/UISystemDailyQuests.h"
#include "events/UISystemMilestone.h"
#include "events/UISystemNewEvents.h"
#include "events/UISystemSettings.h"

void RegisterEventsComponents() {
  // REGISTER-LINES
  UISystemNewEvents::Register();
  UISystemSettings::Register();
  UISystemAccountLevelUp::Register();
  UISystemAccountDetails::Register();
  UISystemDailyQuests::Register();
  UISystemMilestone::Register();
  UISystemAchievement::Register();
  UIModuleMilestoneTips::Register();
  UIModuleEventsEarlyStageQuest::Register();
  UIModuleEventsNewComerLogin::Register();
  UIModuleEventsDailyLogin::Register();
  UIModuleOnlineReward::Register();
  UIModuleRedeemCode::Register();
}

void InstallEventsHooks() {
  // HOOK-LINES
}
