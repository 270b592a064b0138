#pragma once
// activateWithDelay: activates another object, with all its descendants, once `delay`
// seconds of scaled (game) time have passed since its own first frame, and keeps them
// active every frame from then on. Main thread.

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"

class activateWithDelay : public Component {
 public:
  Ref<GameObject> activateThis;
  float delay = 2.0f;
  float delayTime = 0.0f;

  static void Register();

 protected:
  void Update() override;
};
