/*
 * Keeps a trail's points in one list ordered by age: LateUpdate trims the old end and appends at
 * the new end, and Register exposes the settings by name.
 */
#include "platform/TrailRenderer.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "platform/ComponentRegistry.h"
#include "platform/Time.h"
#include "platform/Transform.h"

void TrailRenderer::LateUpdate() {
  const float dt = Time::deltaTime();
  for (Point& p : mPoints) p.age += dt;
  // Points are appended with age 0 and age equally, so the first one under the limit ends the
  // expired run; if none is, the whole list goes.
  const auto spent = std::find_if(mPoints.begin(), mPoints.end(), [&](const Point& p) { return p.age < time; });
  mPoints.erase(mPoints.begin(), spent);
  if (!emitting) return;
  const glm::vec3 here = transform().position();
  // Distance is taken from the last stored point, so slow movement adds up: at 0.04 a frame and a
  // 0.1 minimum, the third frame adds one.
  if (!mPoints.empty() && glm::distance(mPoints.back().position, here) < minVertexDistance) return;
  if (mPoints.size() >= static_cast<size_t>(kPointLimit)) mPoints.erase(mPoints.begin());
  mPoints.push_back({here, 0.0f});
}

void TrailRenderer::Register() {
  ComponentRegistry::Register<TrailRenderer>("TrailRenderer")
      .Property("time", &TrailRenderer::time)
      .Property("minVertexDistance", &TrailRenderer::minVertexDistance)
      .Property("startWidth", &TrailRenderer::startWidth)
      .Property("endWidth", &TrailRenderer::endWidth)
      .Property("startColor", &TrailRenderer::startColor)
      .Property("endColor", &TrailRenderer::endColor)
      .Property("emitting", &TrailRenderer::emitting)
      .Property("material", &TrailRenderer::material);
}
