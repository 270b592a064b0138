#include "modes/legion/LegionComponents.h"

#include "modes/legion/UISystemLegionChangeSkill.h"
#include "modes/legion/UISystemLegionPawn.h"

void RegisterLegionComponents() {
  UISystemLegionPawn::Register();
  UISystemLegionChangeSkill::Register();
}

void InstallLegionHooks() {}
