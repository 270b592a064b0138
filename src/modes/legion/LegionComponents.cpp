#include "modes/legion/LegionComponents.h"

#include "modes/legion/UISystemLegionTeamSettings.h"

void RegisterLegionComponents() { UISystemLegionTeamSettings::Register(); }

void InstallLegionHooks() {}
