// What the battle presentation reads of a unit beyond the rules' view.

#include "battle/pawn/AIController.h"
#include "battle/pawn/BattlePawn.h"

float BattlePawn::lastActTime() const {
  const AIController* controller = aiController();
  return controller ? controller->lastActTime() : 0.0f;
}

float BattlePawn::earliestNextActTime() const {
  const AIController* controller = aiController();
  return controller ? controller->earliestNextActTime() : 0.0f;
}
