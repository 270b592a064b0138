#pragma once
// UITangentVectorSetter: publishes the interface's light direction as the global shader
// vector "_GlobalUILightDir": its object's backward axis turned by a slowly wandering
// yaw and pitch (two noise profiles over game time, in degrees) and then by the
// device's tilt (Gestures), with w = 0.

#include "core/SinNoiseProfile.h"
#include "platform/Component.h"

class UITangentVectorSetter : public Component {
 public:
  // A slow wander of a few degrees unless the object's data sets its own profiles.
  UITangentVectorSetter();

  SinNoiseProfile yawDynamic;
  SinNoiseProfile pitchDynamic;

  static void Register();

 protected:
  void Update() override;
};
