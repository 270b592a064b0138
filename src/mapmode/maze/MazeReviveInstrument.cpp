/*
 * Makes the revive spring known to the component registry by name.
 */
#include "mapmode/maze/MazeReviveInstrument.h"

#include "platform/ComponentRegistry.h"

void MazeReviveInstrument::Register() { ComponentRegistry::Register<MazeReviveInstrument>("MazeReviveInstrument"); }
