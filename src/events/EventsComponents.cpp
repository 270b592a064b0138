#include "events/EventsComponents.h"

#include "events/UISystemAccountDetails.h"

void RegisterEventsComponents() {
  // REGISTER-LINES
  UISystemAccountDetails::Register();
}

void InstallEventsHooks() {
  // HOOK-LINES
}
