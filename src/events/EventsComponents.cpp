#include "events/EventsComponents.h"

#include "events/UISystemSettings.h"

void RegisterEventsComponents() {
  // REGISTER-LINES
  UISystemSettings::Register();
}

void InstallEventsHooks() {
  // HOOK-LINES
}
