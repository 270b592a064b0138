#pragma once
// ScalePingPongComponent: pulses its object's uniform local scale between fromScale and
// toScale: each frame the scale eases towards the current end by the share
// clamp01(scaleSpeed × scaled delta), and once within 0.01 of it turns to the other end.

#include <cstdint>

#include "platform/Component.h"

class ScalePingPongComponent : public Component {
 public:
  float fromScale = 0.75f;
  float toScale = 1.1f;
  float scaleSpeed = 4.0f;
  float currentScale = 0.0f;
  float targetScale = 0.0f;
  int32_t direct = 1;  // 1 towards toScale, -1 towards fromScale

  // One step of the pulse.
  void PingPong();

  static void Register();

 protected:
  void Start() override;
  void Update() override { PingPong(); }
};
