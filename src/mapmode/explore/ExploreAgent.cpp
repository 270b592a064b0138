/*
 * Passes the enemy's game object, or null without one, to StepAwayFrom.
 */
#include "mapmode/explore/ExploreAgent.h"

#include "platform/GameObject.h"

void ExploreAgent::MoveBackFromEnemy(ExploreAgent* enemy, float delay) {
  StepAwayFrom(enemy ? &enemy->gameObject() : nullptr, delay);
}
