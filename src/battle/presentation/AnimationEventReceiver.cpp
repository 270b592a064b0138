/*
 * Binds the receiver's methods to the names that clip events call them by. ActUnleash has a name
 * of its own but ends in the same delivery as ActTrigger. A method can be renamed freely, while
 * its string must stay as the clips spell it.
 */
#include "battle/presentation/AnimationEventReceiver.h"

#include "platform/ComponentRegistry.h"

void AnimationEventReceiver::Register() {
  ComponentRegistry::Register<AnimationEventReceiver>("AnimationEventReceiver")
      .EntryPoint("ActTimer", &AnimationEventReceiver::ActTimer)
      .EntryPoint("ActBegin", &AnimationEventReceiver::ActBegin)
      .EntryPoint("ActTrigger", &AnimationEventReceiver::ActTrigger)
      .EntryPoint("ActUnleash", &AnimationEventReceiver::ActUnleash)
      .EntryPoint("ActEnd", &AnimationEventReceiver::ActEnd)
      .EntryPoint("DeathTrigger", &AnimationEventReceiver::DeathTrigger)
      .EntryPoint("FootTouchGround", &AnimationEventReceiver::FootTouchGround)
      .EntryPoint("TrailBegin", &AnimationEventReceiver::TrailBegin)
      .EntryPoint("SwitchWeapon", &AnimationEventReceiver::SwitchWeapon);
}
