#include "platform/VirtualCamera.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include "platform/CameraTargetGroup.h"
#include "platform/ComponentRegistry.h"
#include "platform/Transform.h"

namespace {
constexpr float kSecondNoiseRatio = 2.31f;  // not a simple ratio: the sum does not repeat soon
constexpr float kNoisePhases[3] = {0.0f, 2.1f, 4.2f};

bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
}  // namespace

void VirtualCamera::Awake() {
  sCameras.emplace_back(this);
  mState.position = mBasePosition = transform().position();
  mState.rotation = transform().rotation();
  mState.fieldOfView = fieldOfView;
}

void VirtualCamera::OnEnable() {
  mActivationOrder = ++sActivations;
  mSnap = true;
}

void VirtualCamera::OnDestroy() {
  std::erase_if(sCameras, [this](const Ref<VirtualCamera>& c) { return !c || c.Get() == this; });
}

VirtualCamera* VirtualCamera::highestLive() {
  VirtualCamera* best = nullptr;
  for (const Ref<VirtualCamera>& c : sCameras) {
    VirtualCamera* camera = c.Get();
    if (!camera || !camera->isLive()) continue;
    if (!best || camera->priority > best->priority ||
        (camera->priority == best->priority && camera->mActivationOrder > best->mActivationOrder))
      best = camera;
  }
  return best;
}

glm::vec3 VirtualCamera::FollowPosition() const {
  const GameObject* target = follow.Get();
  if (!target) return transform().position();
  const Transform& t = target->transform();
  glm::vec3 offset = t.rotation() * followOffset;
  if (const auto* group = target->GetComponent<CameraTargetGroup>()) {
    const CameraTargetGroup::Framing& framing = group->framing();
    const float length = glm::length(offset);
    if (framing.valid && length > 1e-6f) {
      const float lens = std::isfinite(fieldOfView) ? std::clamp(fieldOfView, 1.0f, 179.0f) : 60.0f;
      const float halfHeight = std::tan(glm::radians(lens) * 0.5f);
      const float size = std::max(groupFramingSize, 0.01f);
      const float distance =
          std::clamp(framing.radius / (size * halfHeight), minDistance, std::max(minDistance, maxDistance));
      offset *= distance / length;
    }
  }
  return t.position() + offset;
}

glm::vec3 VirtualCamera::NoiseOffset() const {
  if (noiseAmplitude == glm::vec3(0.0f)) return glm::vec3(0.0f);
  const float t = static_cast<float>(mClock);
  const float w = glm::two_pi<float>() * noiseFrequency;
  glm::vec3 local;
  for (int axis = 0; axis < 3; ++axis) {
    const float phase = kNoisePhases[axis];
    local[axis] =
        noiseAmplitude[axis] * 0.5f * (std::sin(w * t + phase) + std::sin(w * kSecondNoiseRatio * t + 2.0f * phase));
  }
  return mState.rotation * local;
}

void VirtualCamera::UpdateState(float dt) {
  mClock += dt;
  const glm::vec3 goal = FollowPosition();
  if (Finite(goal)) {
    if (mSnap || damping <= 0.0f || !(dt > 0.0f)) {
      mBasePosition = goal;
    } else {
      const float keep = std::exp(-dt / damping);
      mBasePosition = goal + (mBasePosition - goal) * keep;
    }
  }
  mSnap = false;
  mState.fieldOfView = std::isfinite(fieldOfView) ? std::clamp(fieldOfView, 1.0f, 179.0f) : 60.0f;
  if (const GameObject* target = lookAt.Get()) {
    const auto* group = target->GetComponent<CameraTargetGroup>();
    const glm::vec3 point = group && group->framing().valid ? group->framing().centre : target->transform().position();
    const glm::vec3 forward = point - mBasePosition;
    if (Finite(forward) && glm::dot(forward, forward) > 1e-10f) {
      const glm::vec3 dir = glm::normalize(forward);
      glm::vec3 up(0.0f, 1.0f, 0.0f);
      if (std::fabs(glm::dot(dir, up)) > 0.9999f) {
        const GameObject* frame = follow.Get() ? follow.Get() : target;
        up = frame->transform().rotation() * glm::vec3(0.0f, 1.0f, 0.0f);
      }
      mState.rotation = glm::quatLookAtLH(dir, up);
    }
  } else {
    mState.rotation = transform().rotation();
  }
  mState.position = mBasePosition + NoiseOffset();
}

void VirtualCamera::Register() {
  ComponentRegistry::Register<VirtualCamera>("VirtualCamera")
      .Property("priority", &VirtualCamera::priority)
      .Property<Ref<GameObject>>(
          "follow", [](VirtualCamera& c, const Ref<GameObject>& v) { c.follow = v; },
          [](const VirtualCamera& c) { return c.follow; })
      .Property<Ref<GameObject>>(
          "lookAt", [](VirtualCamera& c, const Ref<GameObject>& v) { c.lookAt = v; },
          [](const VirtualCamera& c) { return c.lookAt; })
      .Property("followOffset", &VirtualCamera::followOffset)
      .Property("fieldOfView", &VirtualCamera::fieldOfView)
      .Property("groupFramingSize", &VirtualCamera::groupFramingSize)
      .Property("minDistance", &VirtualCamera::minDistance)
      .Property("maxDistance", &VirtualCamera::maxDistance)
      .Property("damping", &VirtualCamera::damping)
      .Property("noiseAmplitude", &VirtualCamera::noiseAmplitude)
      .Property("noiseFrequency", &VirtualCamera::noiseFrequency);
}
