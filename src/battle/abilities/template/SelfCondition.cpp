/*
 * Plain comparisons without state; a pawn at exactly the threshold passes both tests, so they are
 * not opposites.
 */
#include "battle/abilities/template/SelfCondition.h"

#include "battle/BattlePawnView.h"

bool SelfCondition::WhenHpIsAbove(const BattlePawnView& pawn, float threshold) {
  return pawn.hitpointProportion() >= threshold;
}

bool SelfCondition::WhenHpIsBelow(const BattlePawnView& pawn, float threshold) {
  return pawn.hitpointProportion() <= threshold;
}
