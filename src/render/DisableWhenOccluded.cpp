/*
 * Polls the line of sight to a camera found once, in Start, and switches the children recorded
 * there. It deactivates the children rather than its own object, so its Update can go on to show
 * them again.
 */
#include "render/DisableWhenOccluded.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "platform/ComponentRegistry.h"
#include "platform/LayerMask.h"
#include "platform/Physics.h"
#include "platform/Time.h"
#include "platform/Transform.h"

void DisableWhenOccluded::Start() {
  Camera* camera = Camera::mainOrFirst();
  mCamera = camera;
  mLayerMask = LayerMask::GetMask({"Default", "Walkable", "Occluder"});
  mChildren.clear();
  for (int i = 0; i < gameObject().childCount(); ++i) mChildren.emplace_back(gameObject().GetChild(i));
}

void DisableWhenOccluded::Update() {
  mTimer -= Time::deltaTime();
  // The timer starts at zero, so the first frame with a positive time step already checks.
  if (mTimer >= 0.0f) return;
  mTimer = checkInterval;
  const Camera* camera = mCamera.Get();
  // Without the camera no check is made and the children keep their last state.
  if (!camera) return;
  const glm::vec3 from = transform().position();
  const glm::vec3 toward = camera->transform().position() - from;
  // A direction of almost no length cannot be normalized; such a check is skipped until the next
  // interval.
  if (!(glm::dot(toward, toward) > 1e-12f) || !std::isfinite(toward.x + toward.y + toward.z)) return;
  // Up to the camera at most: what stands behind the camera does not hide the object.
  const float reach = std::min(rayDistance, glm::length(toward));
  RaycastHit hit;
  const bool occluded = Physics::Raycast(from, glm::normalize(toward), hit, reach, mLayerMask);
  if (occluded == mOccluded) return;
  mOccluded = occluded;
  for (const Ref<GameObject>& child : mChildren)
    if (GameObject* c = child.Get()) c->SetActive(!occluded);
}

void DisableWhenOccluded::Register() { ComponentRegistry::Register<DisableWhenOccluded>("DisableWhenOccluded"); }
