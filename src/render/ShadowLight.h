#pragma once
// ShadowLight: marks a light whose rays make the heroes' legs cast volume shadows
// (ShadowRenderer). While enabled it stands in a process-wide list, in the order the
// lights were enabled; the shadow renderers serve every light of that list each frame.
// The light is the Light component on the same object, looked up when the marker is
// enabled. A marker whose Light is missing or switched off casts nothing.
// Template: {"type": "ShadowLight"} beside the scene's "Light".
// Users: render (ShadowRenderer), stage scenes.

#include <vector>

#include <glm/vec3.hpp>

#include "platform/Component.h"
#include "platform/Ref.h"

class Light;

class ShadowLight : public Component {
 public:
  // Every enabled marker, in the order they were enabled. Entries are weak: one whose
  // object was destroyed without being disabled reads as null.
  static const std::vector<Ref<ShadowLight>>& instances() { return mInstances; }

  Light* refLight() const;
  // True when the marker's light is there and switched on.
  bool casting() const;
  // The unit direction the light travels to reach a world position: a directional
  // light's forward axis, else from the light's position to the point (a point at the
  // light itself reads as the forward axis).
  glm::vec3 GetLightDir(const glm::vec3& worldPosition) const;

  static void Register();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  static inline std::vector<Ref<ShadowLight>> mInstances;
  Ref<Light> mLight;
};
