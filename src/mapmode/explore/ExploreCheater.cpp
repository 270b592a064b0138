/*
 * Supplies the shared cheater with the Explore save's zone id, narrowed to 16 bits.
 */
#include "mapmode/explore/ExploreCheater.h"

#include "state/LocalExplore.h"

int16_t ExploreCheater::PartyZone() { return static_cast<int16_t>(LocalExplore::saveData().mZoneId); }

void ExploreCheater::Register() { RegisterOn("ExploreCheater", "ExploreBase"); }
