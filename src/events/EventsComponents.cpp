#include "events/EventsComponents.h"

#include "events/UISystemMilestone.h"

void RegisterEventsComponents() {
  // REGISTER-LINES
  UISystemMilestone::Register();
}

void InstallEventsHooks() {
  // HOOK-LINES
}
