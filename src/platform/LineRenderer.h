#pragma once
// A polyline's render state: its points, widths, colours and material. State only;
// the renderer draws it as a camera-facing strip.
// Users: battle/presentation, battle/abilities (beams, aim lines), render.

#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/Renderer.h"

class LineRenderer : public Renderer {
 public:
  bool useWorldSpace = true;
  bool loop = false;
  float startWidth = 1.0f;
  float endWidth = 1.0f;
  glm::vec4 startColor{1.0f};
  glm::vec4 endColor{1.0f};
  std::string material;  // resource path or a shader name of the set (Shader::Find)

  int positionCount() const { return static_cast<int>(mPositions.size()); }
  static constexpr int kPositionLimit = 65536;  // the most points a line holds
  // Growing adds points at the origin; shrinking drops the last ones. Clamped to
  // 0..kPositionLimit, so a template cannot ask for an absurd buffer.
  void SetPositionCount(int count);
  // Out-of-range indices are ignored (reads give the origin).
  void SetPosition(int index, const glm::vec3& position);
  glm::vec3 GetPosition(int index) const;
  void SetPositions(std::vector<glm::vec3> positions);
  const std::vector<glm::vec3>& positions() const { return mPositions; }

  static void Register();

 private:
  std::vector<glm::vec3> mPositions;
};
