#pragma once
// FresnelMeshInfo: data for a rim-light (fresnel) renderer on a model: the triangles it
// covers, up to three lights and its colour, thinness and intensity. Nothing reads it
// yet; templates carry it so the data survives until that renderer exists.
// Template: {"type": "FresnelMeshInfo", "properties": {"triangles": [0, 1, 2],
// "lightSrc": "../Light", "color": [1, 0.9, 0.6, 1], "thinness": 2, "intensity": 1}}.
// Users: model templates.

#include <vector>

#include <glm/vec4.hpp>

#include "platform/Component.h"
#include "platform/Ref.h"

class Light;

class FresnelMeshInfo : public Component {
 public:
  std::vector<int> triangles;
  Ref<Light> lightSrc;
  Ref<Light> lightSrc2;
  Ref<Light> lightSrc3;
  glm::vec4 color{1.0f};
  float thinness = 1.0f;
  float intensity = 1.0f;

  static void Register();
};
