#include "events/EventsComponents.h"

#include "events/UISystemAccountLevelUp.h"
#include "events/UISystemSettings.h"

void RegisterEventsComponents() {
  // REGISTER-LINES
  UISystemSettings::Register();
  UISystemAccountLevelUp::Register();
}

void InstallEventsHooks() {
  // HOOK-LINES
}
