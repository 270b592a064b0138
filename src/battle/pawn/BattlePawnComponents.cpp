#include "battle/pawn/BattlePawnComponents.h"

#include "battle/pawn/BattlePawn.h"
#include "battle/pawn/AIController.h"
#include "platform/ComponentRegistry.h"

void RegisterBattlePawnComponents() {
  ComponentRegistry::Register<BattlePawn>("BattlePawn");
  ComponentRegistry::Register<AIController>("AIController");
}
