/*
 * Registers the marker component under its name, with no properties to load into it.
 */
#include "battle/presentation/SendAnimationEventActStateExit.h"

#include "platform/ComponentRegistry.h"

void SendAnimationEventActStateExit::Register() {
  ComponentRegistry::Register<SendAnimationEventActStateExit>("SendAnimationEventActStateExit");
}
