/*
 * Registers the component by name; its behaviour comes from the MapTreasure template.
 */
#include "mapmode/realm/RealmTreasure.h"

#include "platform/ComponentRegistry.h"

void RealmTreasure::Register() { ComponentRegistry::Register<RealmTreasure>("RealmTreasure"); }
