/*
 * Scans the unit's allies for the living one with the lowest hit-point share, and gives none
 * during combat or when nobody is hurt enough.
 */
#include "battle/pawn/TaskAutoHealOutsideCombat.h"

#include "battle/BattleStatics.h"
#include "battle/pawn/AIController.h"
#include "battle/pawn/BattlePawn.h"
#include "platform/GameObject.h"

namespace BehaviorTree {

BattlePawn* TaskAutoHealOutsideCombat::GetTarget() {
  if (BattleStatics::inCombat()) return nullptr;
  const BattlePawn* self = ai()->battlePawn();
  if (!self) return nullptr;
  BattlePawn* lowest = nullptr;
  // Starts above a full share, so even an unhurt ally becomes the candidate: shares 1.0 and 0.99
  // pick 0.99, which the last check then rejects.
  float lowestShare = 1.1f;
  for (BattlePawn* ally : self->allies()) {
    if (!ally || !ally->alive() || ally == self) continue;
    const float share = ally->hitpointProportion();
    if (share < lowestShare) {
      lowestShare = share;
      lowest = ally;
    }
  }
  return lowest && lowestShare < kHealBelow ? lowest : nullptr;
}

}  // namespace BehaviorTree
