/*
 * Registers the component by name; its behaviour comes from the MapZoneFacility template.
 */
#include "mapmode/realm/RealmZoneFacility.h"

void RealmZoneFacility::Register() { ComponentRegistry::Register<RealmZoneFacility>("RealmZoneFacility"); }
