/*
 * Registers the pawn and AI controller component types under the string names given here.
 */
#include "battle/BattlePawnComponents.h"

#include "battle/BattlePawn.h"
#include "battle/ai/AIController.h"
#include "platform/ComponentRegistry.h"

void RegisterBattlePawnComponents() {
  ComponentRegistry::Register<BattlePawn>("BattlePawn");
  ComponentRegistry::Register<AIController>("AIController");
}
