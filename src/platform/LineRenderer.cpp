/*
 * Stores a line's points and exposes its settings to the component registry. The setters that
 * change the number of points enforce the limit, while indexed access checks against the current
 * count and never grows the line.
 */
#include "platform/LineRenderer.h"

#include <algorithm>

#include "platform/ComponentRegistry.h"

void LineRenderer::SetPositionCount(int count) {
  // Clamped before the cast, since a negative count would become a huge size: -5 gives 0 points.
  mPositions.resize(static_cast<size_t>(std::clamp(count, 0, kPositionLimit)));
}

void LineRenderer::SetPositions(std::vector<glm::vec3> positions) {
  // Keeps the first kPositionLimit points and drops the rest.
  if (positions.size() > static_cast<size_t>(kPositionLimit)) positions.resize(static_cast<size_t>(kPositionLimit));
  mPositions = std::move(positions);
}

void LineRenderer::SetPosition(int index, const glm::vec3& position) {
  if (index < 0 || index >= positionCount()) return;
  mPositions[static_cast<size_t>(index)] = position;
}

glm::vec3 LineRenderer::GetPosition(int index) const {
  if (index < 0 || index >= positionCount()) return glm::vec3(0.0f);
  return mPositions[static_cast<size_t>(index)];
}

void LineRenderer::Register() {
  // positionCount is registered through its setter rather than as a field, so a count set by
  // property gets the same clamp as one set in code.
  ComponentRegistry::Register<LineRenderer>("LineRenderer")
      .Property("useWorldSpace", &LineRenderer::useWorldSpace)
      .Property("loop", &LineRenderer::loop)
      .Property("startWidth", &LineRenderer::startWidth)
      .Property("endWidth", &LineRenderer::endWidth)
      .Property("startColor", &LineRenderer::startColor)
      .Property("endColor", &LineRenderer::endColor)
      .Property("material", &LineRenderer::material)
      .Property<int>("positionCount", &LineRenderer::SetPositionCount, &LineRenderer::positionCount);
}
