/*
 * Numbers the ultra policies that a strategy stores as 16-bit values. The policies run from 0 to
 * Count - 1 = 11, with Nothing below them; Count must grow with a new one.
 */
#pragma once
// BattleUltraPolicy: when a hero's strategy casts its ultra.

#include <cstdint>

enum class BattleUltraPolicy : int16_t {
  Nothing = -1,
  UseWhenReady = 0,
  UseAfterAllyUltra = 1,
  UseWhenMoreThanSetAmountOfEnemy = 2,
  UseWhenTargetHasMoreThanSetPercentageOfHitpoints = 3,
  UseWhenAllyHasLessThanSetPercentageOfHitpoints = 4,
  UseWhenExpellable = 5,
  UseWhenPurgeable = 6,
  UseWhenTargetedByEnemy = 7,
  UseWhenSetAmountOfAllyBeingTargeted = 8,
  UseWhenSelfHasMoreThanSetPercentageOfHitpoints = 9,
  UseWhenBuffStackable = 10,
  UseWhenSameEffectIsNotOnField = 11,
  Count = 12,
};
