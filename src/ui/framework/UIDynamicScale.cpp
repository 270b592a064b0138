/*
 * Writes the pulse to the local scale, equal on all axes.
 */
#include "ui/framework/UIDynamicScale.h"

#include "platform/GameObject.h"

void UIDynamicScale::Write() {
  const float s = Pulse(baseValue);
  transform().SetLocalScale(glm::vec3(s, s, s));
}
