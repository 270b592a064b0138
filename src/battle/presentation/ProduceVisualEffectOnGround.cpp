/*
 * Spawns effect copies at random ground points inside a box. Start resolves the ray mask and the
 * collider and requests the template; Update turns game time into a whole number of attempts, and
 * Attempt casts one ray and places at most one copy. Until a template is set, Update returns
 * before counting, so no backlog bursts out when the load finishes.
 */
#include "battle/presentation/ProduceVisualEffectOnGround.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "core/ABM.h"
#include "core/VisualRandom.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/LayerMask.h"
#include "platform/Physics.h"
#include "platform/Template.h"
#include "platform/TemplateAsset.h"
#include "platform/Time.h"

void ProduceVisualEffectOnGround::Register() {
  ComponentRegistry::Register<ProduceVisualEffectOnGround>("ProduceVisualEffectOnGround")
      .Property("bundleName", &ProduceVisualEffectOnGround::bundleName)
      .Property("assetName", &ProduceVisualEffectOnGround::assetName)
      .Property("emitSpeed", &ProduceVisualEffectOnGround::emitSpeed)
      .Property("lifetime", &ProduceVisualEffectOnGround::lifetime);
}

void ProduceVisualEffectOnGround::Start() {
  mLayerMask = LayerMask::GetMask({"Default", "Walkable"});
  mBounds = gameObject().GetComponent<BoxCollider>();
  (void)ABM::Prepare<TemplateAsset>(
      bundleName, assetName, ABM::RequestFinishCallback{Ref<Object>(this), [this](const std::shared_ptr<Asset>& asset) {
                                                          auto loaded = std::dynamic_pointer_cast<TemplateAsset>(asset);
                                                          // An asset that is not a TemplateAsset leaves the
                                                          // template null, and Update stays idle.
                                                          mTemplate = loaded ? loaded->get() : nullptr;
                                                        }});
}

void ProduceVisualEffectOnGround::Update() {
  if (!mTemplate) return;
  mCounter += Time::deltaTime() * emitSpeed;
  // A non-finite rate or frame would never drain: start again from nothing.
  if (!std::isfinite(mCounter) || mCounter < 0.0f) {
    mCounter = 0.0f;
    return;
  }
  const float n = std::floor(mCounter);
  if (n < 1.0f) return;
  // The fraction carries over: at emitSpeed 2.5, a frame of 0.5 s adds 1.25, giving one attempt
  // and leaving 0.25. Attempts due while the collider is missing are used up, not saved.
  mCounter -= n;
  BoxCollider* box = mBounds.Get();
  if (!box) return;
  // The box's world bounds: the eight corners through the object's transform.
  const Transform& t = box->gameObject().transform();
  // Inverted infinities let the first corner set both bounds.
  glm::vec3 min(INFINITY), max(-INFINITY);
  for (int i = 0; i < 8; ++i) {
    // The bits of i pick the signs: i = 5 gives (+1, -1, +1).
    const glm::vec3 corner =
        box->center() +
        0.5f * box->size() * glm::vec3(i & 1 ? 1.0f : -1.0f, i & 2 ? 1.0f : -1.0f, i & 4 ? 1.0f : -1.0f);
    const glm::vec3 world = t.TransformPoint(corner);
    min = glm::min(min, world);
    max = glm::max(max, world);
  }
  // Attempt dereferences mTemplate, so it is checked before each call.
  for (int i = 0; i < static_cast<int>(n) && mTemplate; ++i) Attempt(min, max);
}

void ProduceVisualEffectOnGround::Attempt(const glm::vec3& min, const glm::vec3& max) {
  const float x = VisualRandom::Range(min.x, max.x);
  const float z = VisualRandom::Range(min.z, max.z);
  RaycastHit hit;
  if (!Physics::Raycast(glm::vec3(x, max.y, z), glm::vec3(0.0f, -1.0f, 0.0f), hit, max.y - min.y, mLayerMask,
                        QueryTriggerInteraction::Ignore))
    return;
  GameObject* copy = Instantiate(*mTemplate, hit.point, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  if (copy) Object::Destroy(copy, lifetime);
}
