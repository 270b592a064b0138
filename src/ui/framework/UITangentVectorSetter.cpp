/*
 * Recomputes the light direction each update from noise, device tilt and the object's orientation,
 * and publishes it to all shaders.
 */
#include "ui/framework/UITangentVectorSetter.h"

#include <glm/gtc/quaternion.hpp>

#include "platform/ComponentRegistry.h"
#include "platform/Graphics.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "ui/framework/Gestures.h"

UITangentVectorSetter::UITangentVectorSetter()
    : yawDynamic{{SinNoiseProfile::Octave{15.0f, 0.07f}}, false},
      pitchDynamic{{SinNoiseProfile::Octave{10.0f, 0.05f}}, false} {}

void UITangentVectorSetter::Register() {
  (void)ComponentRegistry::Register<UITangentVectorSetter>("UITangentVectorSetter");
}

void UITangentVectorSetter::Update() {
  const float t = Time::time();
  const float yaw = yawDynamic.Evaluate(t);
  const float pitch = pitchDynamic.Evaluate(t);
  // Quaternions apply from right to left: pitch, then yaw, then the device tilt. Swapping the
  // factors would give another direction, as rotations don't commute.
  const glm::quat q = Gestures::rotation() * (glm::angleAxis(glm::radians(yaw), glm::vec3(0.0f, 1.0f, 0.0f)) *
                                              glm::angleAxis(glm::radians(pitch), glm::vec3(1.0f, 0.0f, 0.0f)));
  const glm::vec3 dir = q * -transform().forward();
  // With w at 0 the vector is a direction, unaffected by translation.
  Graphics::SetGlobalVector("_GlobalUILightDir", glm::vec4(dir, 0.0f));
}
