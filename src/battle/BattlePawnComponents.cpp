#include "battle/BattlePawnComponents.h"

#include "battle/BattlePawn.h"
#include "platform/ComponentRegistry.h"

void RegisterBattlePawnComponents() { ComponentRegistry::Register<BattlePawn>("BattlePawn"); }
