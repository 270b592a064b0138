/*
 * Registers the marker by name, without properties, as it has no fields.
 */
#include "battle/presentation/QuickTimeEvent.h"

#include "platform/ComponentRegistry.h"

void QuickTimeEvent::Register() { ComponentRegistry::Register<QuickTimeEvent>("QuickTimeEvent"); }
