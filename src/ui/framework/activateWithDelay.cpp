/*
 * Adds up scaled frame time and, once the total exceeds the delay, switches the target and its
 * whole subtree on in each Update.
 */
#include "ui/framework/activateWithDelay.h"

#include "platform/ComponentRegistry.h"
#include "platform/Time.h"

namespace {
void ActivateWithDelaySubtree(GameObject& object) {
  object.SetActive(true);
  for (int i = 0; i < object.childCount(); ++i)
    if (GameObject* child = object.GetChild(i)) ActivateWithDelaySubtree(*child);
}
}  // namespace

void activateWithDelay::Update() {
  delayTime += Time::deltaTime();
  // The comparison is strict: with a delay of 2, a total of exactly 2 waits one more frame.
  if (!(delayTime > delay)) return;
  if (GameObject* target = activateThis.Get()) ActivateWithDelaySubtree(*target);
}

void activateWithDelay::Register() {
  ComponentRegistry::Register<activateWithDelay>("activateWithDelay")
      .Property("activateThis", &activateWithDelay::activateThis)
      .Property("delay", &activateWithDelay::delay);
}
