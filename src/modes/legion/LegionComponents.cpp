#include "modes/legion/LegionComponents.h"

#include "modes/legion/UISystemLegionBarracks.h"

void RegisterLegionComponents() { UISystemLegionBarracks::Register(); }

void InstallLegionHooks() {}
