#include "mapmode/maze/MazeTreasure.h"

#include "platform/ComponentRegistry.h"

// Makes the small chest known to the component registry by name.
void MazeTreasure::Register() { ComponentRegistry::Register<MazeTreasure>("MazeTreasure"); }
