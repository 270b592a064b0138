/*
 * Registers an empty marker component under its own name, with no properties.
 */
#include "battle/presentation/CameraBrainShutdownWhenBattleEnds.h"

#include "platform/ComponentRegistry.h"

void CameraBrainShutdownWhenBattleEnds::Register() {
  ComponentRegistry::Register<CameraBrainShutdownWhenBattleEnds>("CameraBrainShutdownWhenBattleEnds");
}
