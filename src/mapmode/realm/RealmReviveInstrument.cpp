/*
 * Registers the component by name; its behaviour comes from the MapReviveInstrument template.
 */
#include "mapmode/realm/RealmReviveInstrument.h"

#include "platform/ComponentRegistry.h"

void RealmReviveInstrument::Register() { ComponentRegistry::Register<RealmReviveInstrument>("RealmReviveInstrument"); }
