#include "mapmode/explore/ExploreAgent.h"

void ExploreAgent::MoveBackFromEnemy(ExploreAgent*, float) {}
