#include "modes/legion/LegionComponents.h"

#include "modes/legion/UISystemLegionChangeSkill.h"
#include "modes/legion/UISystemLegionPawn.h"
#include "modes/legion/UISystemLegionTeamSettings.h"

void RegisterLegionComponents() {
  UISystemLegionPawn::Register();
  UISystemLegionChangeSkill::Register();
  UISystemLegionTeamSettings::Register();
}

void InstallLegionHooks() {}
