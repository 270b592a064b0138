#include "events/EventsComponents.h"

#include "events/UISystemDailyQuests.h"

void RegisterEventsComponents() {
  // REGISTER-LINES
  UISystemDailyQuests::Register();
}

void InstallEventsHooks() {
  // HOOK-LINES
}
