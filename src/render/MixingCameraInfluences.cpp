/*
 * Turns the distance between a tracked target and a set of points into mixing camera weights.
 * Start finds the camera and the target and aims the child cameras; Update then writes every
 * weight from its base again, so nothing builds up between frames. The number arrays reach the
 * component registry as JSON, the points as one numbered property each.
 */
#include "render/MixingCameraInfluences.h"

#include <cmath>
#include <string>

#include <glm/geometric.hpp>

#include "platform/ComponentRegistry.h"
#include "platform/Transform.h"
#include "render/VirtualCameraAutoTarget.h"

void MixingCameraInfluences::Start() {
  mMixing = gameObject().GetComponent<MixingCamera>();
  if (!mMixing) {
    SetEnabled(false);
    return;
  }
  mTarget = GameObject::FindWithTag(VirtualCameraAutoTarget::kCameraTargetTag);
  if (!mTarget) return;
  for (VirtualCamera* camera : gameObject().GetComponentsInChildren<VirtualCamera>(true)) {
    // The search can also return the mixing camera itself, whose own aim and follow target must
    // stay as they are.
    if (camera == mMixing.Get()) continue;
    camera->lookAt = mTarget;
    camera->follow = mTarget;
  }
}

void MixingCameraInfluences::Update() {
  MixingCamera* mixing = mMixing.Get();
  const GameObject* target = mTarget.Get();
  if (!mixing || !target) return;
  const glm::vec3 at = target->transform().position();
  for (int i = 0; i < kInfluences; ++i) {
    const size_t k = static_cast<size_t>(i);
    float weight = baseInfluence[k];
    const float radius = influenceRadius[k];
    // A missing point leaves the plain base weight, and the radius test also keeps the division
    // below away from zero.
    if (const GameObject* point = influenceTransform[k].Get(); point && radius > 0.0f) {
      const float d = glm::distance(at, point->transform().position());
      if (d < radius) {
        // Falls from 1 at the point to 0 at the radius. With radius 10 and distance 4 it is 0.6,
        // squared 0.36; a ratio of 2 on a base of 0.5 gives a weight of 1.22.
        const float near = (radius - d) / radius;
        weight += near * near * influenceRatio[k];
      }
    }
    mixing->SetWeight(i, weight);
  }
}

namespace {
// An array of up to eight numbers; missing entries stay 0, extra ones are ignored.
void ReadFloats(const nlohmann::ordered_json& value, std::array<float, MixingCameraInfluences::kInfluences>& out) {
  // Cleared first, so a short list or a value that is no array leaves no earlier numbers behind.
  out.fill(0.0f);
  if (!value.is_array()) return;
  for (size_t i = 0; i < value.size() && i < out.size(); ++i)
    if (value[i].is_number()) out[i] = value[i].get<float>();
}
nlohmann::ordered_json WriteFloats(const std::array<float, MixingCameraInfluences::kInfluences>& values) {
  nlohmann::ordered_json out = nlohmann::ordered_json::array();
  for (float v : values) out.push_back(v);
  return out;
}
}  // namespace

void MixingCameraInfluences::Register() {
  auto r = ComponentRegistry::Register<MixingCameraInfluences>("MixingCameraInfluences");
  r.Property<nlohmann::ordered_json>(
       "baseInfluence",
       [](MixingCameraInfluences& c, const nlohmann::ordered_json& v) { ReadFloats(v, c.baseInfluence); },
       [](const MixingCameraInfluences& c) { return WriteFloats(c.baseInfluence); })
      .Property<nlohmann::ordered_json>(
          "influenceRatio",
          [](MixingCameraInfluences& c, const nlohmann::ordered_json& v) { ReadFloats(v, c.influenceRatio); },
          [](const MixingCameraInfluences& c) { return WriteFloats(c.influenceRatio); })
      .Property<nlohmann::ordered_json>(
          "influenceRadius",
          [](MixingCameraInfluences& c, const nlohmann::ordered_json& v) { ReadFloats(v, c.influenceRadius); },
          [](const MixingCameraInfluences& c) { return WriteFloats(c.influenceRadius); });
  // The index is captured by value because the accessors are used after this loop has ended.
  for (int i = 0; i < kInfluences; ++i)
    r.Property<Ref<GameObject>>(
        "influenceTransform" + std::to_string(i),
        [i](MixingCameraInfluences& c, const Ref<GameObject>& v) { c.influenceTransform[static_cast<size_t>(i)] = v; },
        [i](const MixingCameraInfluences& c) { return c.influenceTransform[static_cast<size_t>(i)]; });
}
