#include "events/EventsComponents.h"

void RegisterEventsComponents() {
  // REGISTER-LINES
}

void InstallEventsHooks() {
  // HOOK-LINES
}
