#pragma once
// A scene's ambient light and fog, as data: when enabled it writes its values into
// RenderSettings, so a stage's scene document carries its own lighting. Writes once per
// enabling, nothing per frame.
// Users: battle stages, render.

#include <glm/vec4.hpp>

#include "platform/Component.h"

class SceneLighting : public Component {
 public:
  glm::vec4 ambientLight{0.2f, 0.2f, 0.2f, 1.0f};
  bool fog = false;
  glm::vec4 fogColor{0.5f, 0.5f, 0.5f, 1.0f};
  float fogStartDistance = 0.0f;
  float fogEndDistance = 300.0f;

  // Writes the values into RenderSettings now (OnEnable does).
  void Apply() const;

  static void Register();

 protected:
  void OnEnable() override { Apply(); }
};
