#pragma once
// What the spline graphics share: the sprite's measures and the walk over the 65 samples
// of a spline with the curvature-weighted reduction of nearly straight stretches.

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/Sprite.h"
#include "ui/framework/UISpline.h"

namespace spline_mesh {

// The sprite's outer and inner (borders excluded) UV rectangles as (xMin, yMin, xMax,
// yMax) and its borders in pixels (left, bottom, right, top); all zero without a sprite.
struct SpriteMeasures {
  glm::vec4 outer{0.0f};
  glm::vec4 inner{0.0f};
  glm::vec4 border{0.0f};
};

inline SpriteMeasures MeasuresOf(const Sprite* sprite) {
  SpriteMeasures m;
  if (!sprite) return m;
  m.outer = sprite->uv;
  m.border = sprite->border;
  const glm::vec2 size = sprite->size();
  const float perX = size.x > 0.0f ? (m.outer.z - m.outer.x) / size.x : 0.0f;
  const float perY = size.y > 0.0f ? (m.outer.w - m.outer.y) / size.y : 0.0f;
  m.inner = {m.outer.x + m.border.x * perX, m.outer.y + m.border.y * perY, m.outer.z - m.border.z * perX,
             m.outer.w - m.border.w * perY};
  return m;
}

constexpr int kSteps = 64;

// The unit vector along v, zero for a vector of no length.
inline glm::vec3 DirectionOf(const glm::vec3& v) {
  const float len = glm::length(v);
  return len > 0.0f ? v / len : glm::vec3(0.0f);
}

// Samples the spline at g / 64 for g = 0..64 and calls kept(first, t) after each sample
// that is kept (the spline's current values hold it). Samples 0 and 64 are always kept;
// one in between is skipped when (curvature of the last kept inner sample + its own
// curvature) times its squared distance from the last kept sample is below threshold.
template <class Fn>
void ForEachKeptSample(UISpline& spline, float threshold, Fn&& kept) {
  glm::vec3 last(0.0f);
  float lastCurvature = 0.0f;
  float t = 0.0f;
  for (int g = 0; g <= kSteps; ++g, t += 0.015625f) {
    const glm::vec3 s = spline.Sample(t);
    const float curvature = spline.currentCurvature();
    const bool inner = g > 0 && g < kSteps;
    if (inner) {
      const glm::vec3 d = s - last;
      if ((lastCurvature + curvature) * glm::dot(d, d) < threshold) continue;
      lastCurvature = curvature;
    }
    last = s;
    kept(g == 0, t);
  }
}

}  // namespace spline_mesh

// The picture properties of the spline graphics, as an image's: colour, hit target,
// material by resource path and sprite by name.
#include <string>

#include "platform/ComponentRegistry.h"
#include "platform/Material.h"

namespace spline_mesh {

template <class T>
ComponentRegistration<T>& PictureProperties(ComponentRegistration<T>& r) {
  return r.template Property<glm::vec4>("color", &T::SetColor, &T::color)
      .template Property<bool>("raycastTarget", &T::SetRaycastTarget, &T::raycastTarget)
      .template Property<std::string>(
          "material",
          [](T& g, const std::string& path) { g.SetMaterial(path.empty() ? nullptr : Material::Load(path)); },
          [](const T& g) { return g.hasCustomMaterial() ? g.material()->name() : std::string(); })
      .template Property<std::string>(
          "sprite", [](T& g, const std::string& name) { g.SetSprite(name); }, [](const T& g) { return g.sprite(); });
}

}  // namespace spline_mesh
