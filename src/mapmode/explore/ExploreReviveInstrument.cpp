/*
 * Makes the Explore revive spring creatable by name through the component registry.
 */
#include "mapmode/explore/ExploreReviveInstrument.h"

#include "platform/ComponentRegistry.h"

void ExploreReviveInstrument::Register() {
  ComponentRegistry::Register<ExploreReviveInstrument>("ExploreReviveInstrument");
}
