#pragma once
// CameraClearOverride: at start, sets how the main camera clears (sky, solid colour,
// depth only or nothing) and its background colour, and, when `skybox` names a
// material, makes it the scene's sky material.

#include <string>

#include <glm/vec4.hpp>

#include "platform/Camera.h"
#include "platform/Component.h"

class CameraClearOverride : public Component {
 public:
  CameraClearFlags clearFlags = CameraClearFlags::Skybox;
  glm::vec4 clearColor{0.19f, 0.3f, 0.47f, 0.0f};
  std::string skybox;  // material resource path; empty: the sky stays as it is

  static void Register();

 protected:
  void Start() override;
};
