#include "events/EventsComponents.h"

#include "events/UISystemAccountLevelUp.h"

void RegisterEventsComponents() {
  // REGISTER-LINES
  UISystemAccountLevelUp::Register();
}

void InstallEventsHooks() {
  // HOOK-LINES
}
