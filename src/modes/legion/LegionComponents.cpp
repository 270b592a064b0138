#include "modes/legion/LegionComponents.h"

#include "modes/legion/UISystemLegionShop.h"

void RegisterLegionComponents() { UISystemLegionShop::Register(); }

void InstallLegionHooks() {}
