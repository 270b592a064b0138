/*
 * Makes the empty marker component known to the registry by name.
 */
#include "battle/presentation/MergeCutscene.h"

#include "platform/ComponentRegistry.h"

void MergeCutscene::Register() { ComponentRegistry::Register<MergeCutscene>("MergeCutscene"); }
