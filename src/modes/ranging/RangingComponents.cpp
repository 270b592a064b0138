/*
 * Passes the mode's registration call on to UISystemRanging and installs no hooks.
 */
#include "modes/ranging/RangingComponents.h"

#include "modes/ranging/UISystemRanging.h"

void RegisterRangingComponents() {
  // UISystemRanging
  UISystemRanging::Register();
}

void InstallRangingHooks() {}
