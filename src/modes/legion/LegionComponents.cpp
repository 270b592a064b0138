#include "modes/legion/LegionComponents.h"

#include "modes/legion/UISystemLegionBarracks.h"
#include "modes/legion/UISystemLegionChangeSkill.h"
#include "modes/legion/UISystemLegionPawn.h"
#include "modes/legion/UISystemLegionTeamSettings.h"

void RegisterLegionComponents() {
  UISystemLegionBarracks::Register();
  UISystemLegionPawn::Register();
  UISystemLegionChangeSkill::Register();
  UISystemLegionTeamSettings::Register();
}

void InstallLegionHooks() {}
