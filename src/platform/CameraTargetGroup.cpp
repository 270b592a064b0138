/*
 * Reduces the targets in use to one weighted centre and an enclosing radius. ComputeFraming works
 * in two passes, since each reach is measured from the centre that the first pass finds. Refresh
 * stores that result and moves the object only when it is valid.
 */
#include "platform/CameraTargetGroup.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "platform/ComponentRegistry.h"
#include "platform/Transform.h"

void CameraTargetGroup::SetTargetCount(int count) { mCount = std::clamp(count, 0, kMaxTargets); }

void CameraTargetGroup::ClearTargets() { mTargets.fill(Target{}); }

CameraTargetGroup::Framing CameraTargetGroup::ComputeFraming() const {
  Framing framing;
  glm::vec3 sum(0.0f);
  float maxWeight = 0.0f;
  for (const Target& target : targets()) {
    const GameObject* object = target.object.Get();
    // Written as a negated comparison so that a NaN weight is skipped too.
    if (!object || !object->activeInHierarchy() || !(target.weight > 0.0f)) continue;
    const glm::vec3 p = object->transform().position();
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) continue;
    sum += p * target.weight;
    framing.totalWeight += target.weight;
    maxWeight = std::max(maxWeight, target.weight);
  }
  // Covers no counting entry and an overflowing sum; past here both divisors are above 0.
  if (!(framing.totalWeight > 0.0f) || !std::isfinite(framing.totalWeight)) return Framing{};
  framing.valid = true;
  framing.centre = sum / framing.totalWeight;
  // Must skip the same entries as the first pass. Weights 3 and 1 at x = 0 and 8, with no radii,
  // give centre 2, scaled reaches 2 and 6/3 = 2, so radius 2.
  for (const Target& target : targets()) {
    const GameObject* object = target.object.Get();
    if (!object || !object->activeInHierarchy() || !(target.weight > 0.0f)) continue;
    const glm::vec3 p = object->transform().position();
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) continue;
    const float reach = glm::length(p - framing.centre) + std::max(0.0f, target.radius);
    framing.radius = std::max(framing.radius, reach * (target.weight / maxWeight));
  }
  return framing;
}

void CameraTargetGroup::Refresh() {
  mFraming = ComputeFraming();
  if (mFraming.valid) transform().SetPosition(mFraming.centre);
}

void CameraTargetGroup::Register() { ComponentRegistry::Register<CameraTargetGroup>("CameraTargetGroup"); }
