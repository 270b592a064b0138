/*
 * Enters the Explore camp in the component registry under its name.
 */
#include "mapmode/explore/ExploreZoneFacility.h"

void ExploreZoneFacility::Register() { ComponentRegistry::Register<ExploreZoneFacility>("ExploreZoneFacility"); }
