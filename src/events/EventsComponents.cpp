#include "events/EventsComponents.h"

#include "events/UIModuleMilestoneTips.h"
#include "events/UISystemAccountDetails.h"
#include "events/UISystemAccountLevelUp.h"
#include "events/UISystemAchievement.h"
#include "events/UISystemDailyQuests.h"
#include "events/UISystemMilestone.h"
#include "events/UISystemSettings.h"

void RegisterEventsComponents() {
  // REGISTER-LINES
  UISystemSettings::Register();
  UISystemAccountLevelUp::Register();
  UISystemAccountDetails::Register();
  UISystemDailyQuests::Register();
  UISystemMilestone::Register();
  UISystemAchievement::Register();
  UIModuleMilestoneTips::Register();
}

void InstallEventsHooks() {
  // HOOK-LINES
}
