#include "modes/ranging/RangingComponents.h"

void RegisterRangingComponents() {}

void InstallRangingHooks() {}
