#pragma once
// A trail behind a moving object (a missile, a swung weapon). While emitting, each
// LateUpdate ages the points by the scaled delta, drops those older than `time`
// seconds and adds the object's world position once it lies minVertexDistance from the
// newest point. It is drawn as a ribbon from the object (startWidth, startColor)
// through its points back to the oldest (endWidth, endColor). Disabling clears it.
// Only objects with a trail pay for it.
// Users: render, battle/presentation (missiles, weapon swings).

#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/Renderer.h"

class TrailRenderer : public Renderer {
 public:
  float time = 0.5f;  // seconds a point lasts
  float minVertexDistance = 0.1f;
  float startWidth = 1.0f;
  float endWidth = 0.0f;
  glm::vec4 startColor{1.0f};
  glm::vec4 endColor{1.0f, 1.0f, 1.0f, 0.0f};
  bool emitting = true;
  std::string material;  // resource path or a shader name of the set (Shader::Find)

  // The most points a trail keeps; the oldest go first past it.
  static constexpr int kPointLimit = 4096;
  struct Point {
    glm::vec3 position;
    float age;
  };
  // Oldest first.
  const std::vector<Point>& points() const { return mPoints; }
  void Clear() { mPoints.clear(); }

  static void Register();

 protected:
  void OnDisable() override { Clear(); }
  void LateUpdate() override;

 private:
  std::vector<Point> mPoints;
};
