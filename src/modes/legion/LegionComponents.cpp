#include "modes/legion/LegionComponents.h"

void RegisterLegionComponents() {}

void InstallLegionHooks() {}
