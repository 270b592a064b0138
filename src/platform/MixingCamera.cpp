/*
 * Blends the poses and lenses of child virtual cameras into one camera state. UpdateState gathers
 * the live children, updates them, sums their states by weight, divides by the total and hands the
 * result to SetState. Weights belong to positions in the gathered list, so a child that joins or
 * leaves it shifts the weights of those after it.
 */
#include "platform/MixingCamera.h"

#include <cmath>
#include <string>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"

void MixingCamera::SetWeight(int index, float weight) {
  if (index >= 0 && index < kMaxCameras) mWeights[static_cast<size_t>(index)] = weight;
}

float MixingCamera::GetWeight(int index) const {
  return index >= 0 && index < kMaxCameras ? mWeights[static_cast<size_t>(index)] : 0.0f;
}

std::vector<VirtualCamera*> MixingCamera::ChildCameras() const {
  std::vector<VirtualCamera*> out;
  const GameObject& self = gameObject();
  for (int i = 0; i < self.childCount() && static_cast<int>(out.size()) < kMaxCameras; ++i)
    if (const GameObject* child = self.GetChild(i))
      if (VirtualCamera* camera = child->GetComponent<VirtualCamera>(); camera && camera->isLive())
        out.push_back(camera);
  return out;
}

void MixingCamera::UpdateState(float dt, float aspect, float shownLens) {
  const std::vector<VirtualCamera*> children = ChildCameras();
  float total = 0.0f;
  glm::vec3 position(0.0f);
  glm::vec4 rotation(0.0f);
  float lens = 0.0f;
  glm::quat first(1.0f, 0.0f, 0.0f, 0.0f);
  bool haveFirst = false;
  for (size_t i = 0; i < children.size(); ++i) {
    // Updated before its weight is looked at, so a child at weight 0 still has a current state
    // when it is faded in.
    children[i]->UpdateState(dt, aspect, shownLens);
    const float w = mWeights[i];
    if (!std::isfinite(w) || !(w > 0.0f)) continue;
    const CameraState& s = children[i]->state();
    glm::quat q = s.rotation;
    // q and -q are the same rotation but would cancel in the sum, so later ones are turned to
    // agree with the first one counted.
    if (!haveFirst) {
      first = q;
      haveFirst = true;
    } else if (glm::dot(first, q) < 0.0f) {
      q = -q;
    }
    total += w;
    position += s.position * w;
    rotation += glm::vec4(q.x, q.y, q.z, q.w) * w;
    lens += s.fieldOfView * w;
  }
  CameraState mixed;
  // Weights 1 and 3 at x = 0 and x = 4 sum to 12, and 12 / 4 gives x = 3. Rotations that cancel
  // out leave nothing to normalise, so that case takes the object's own pose too.
  if (total > 0.0f && glm::dot(rotation, rotation) > 1e-12f) {
    mixed.position = position / total;
    const glm::vec4 r = glm::normalize(rotation);
    mixed.rotation = glm::quat(r.w, r.x, r.y, r.z);
    mixed.fieldOfView = lens / total;
  } else {
    mixed.position = transform().position();
    mixed.rotation = transform().rotation();
    mixed.fieldOfView = fieldOfView;
  }
  SetState(mixed);
}

void MixingCamera::Register() {
  auto r = ComponentRegistry::Register<MixingCamera>("MixingCamera");
  r.Property("priority", &MixingCamera::priority);
  for (int i = 0; i < kMaxCameras; ++i)
    r.Property<float>(
        "weight" + std::to_string(i), [i](MixingCamera& c, const float& v) { c.SetWeight(i, v); },
        [i](const MixingCamera& c) { return c.GetWeight(i); });
}
