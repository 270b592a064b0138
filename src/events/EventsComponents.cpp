#include "events/EventsComponents.h"

#include "events/UISystemAchievement.h"

void RegisterEventsComponents() {
  // REGISTER-LINES
  UISystemAchievement::Register();
}

void InstallEventsHooks() {
  // HOOK-LINES
}
