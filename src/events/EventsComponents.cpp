#include "events/EventsComponents.h"

#include "events/UIModuleMilestoneTips.h"
#include "events/UISystemAchievement.h"

void RegisterEventsComponents() {
  // REGISTER-LINES
  UISystemAchievement::Register();
  UIModuleMilestoneTips::Register();
}

void InstallEventsHooks() {
  // HOOK-LINES
}
