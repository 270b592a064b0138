#include "battle/presentation/PawnGroundProbe.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "battle/presentation/GroundSurfaceDefination.h"
#include "platform/Collider.h"
#include "platform/GameObject.h"
#include "platform/Mathf.h"
#include "platform/Physics.h"
#include "platform/Transform.h"
#include "platform/VectorMath.h"

namespace {

// Turns a towards b by the fraction t (0..1) of the angle between them, the length
// moving from a's to b's alike.
glm::vec3 SlerpNormal(const glm::vec3& a, const glm::vec3& b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  const float la = glm::length(a);
  const float lb = glm::length(b);
  if (la <= VectorMath::kNormalizeEpsilon || lb <= VectorMath::kNormalizeEpsilon) return a + (b - a) * t;
  const glm::vec3 ua = a / la;
  const glm::vec3 ub = b / lb;
  const float cosine = std::clamp(glm::dot(ua, ub), -1.0f, 1.0f);
  glm::vec3 across = ub - ua * cosine;
  if (glm::length(across) <= VectorMath::kNormalizeEpsilon) {
    if (cosine > 0.0f) return a + (b - a) * t;  // the same direction
    // Opposite directions: turn about any axis at right angles to a.
    across = std::fabs(ua.x) < 0.9f ? glm::cross(ua, glm::vec3(1.0f, 0.0f, 0.0f))
                                    : glm::cross(ua, glm::vec3(0.0f, 1.0f, 0.0f));
  }
  across = glm::normalize(across);
  const float angle = Mathf::Acos(cosine) * t;
  return (ua * Mathf::Cos(angle) + across * Mathf::Sin(angle)) * (la + (lb - la) * t);
}

}  // namespace

void PawnGroundProbe::Update(GameObject* chest, GameObject* camera, GameObject* blobShadow, int layerMask,
                             float deltaTime) {
  mTimer -= deltaTime;
  if (mTimer < 0.0f) {
    mTimer = checkInterval;
    RaycastHit hit;
    if (chest &&
        Physics::Raycast(chest->transform().position(), glm::vec3(0.0f, -1.0f, 0.0f), hit, rayLength, layerMask)) {
      mGrounded = true;
      mNormalInstant = hit.normal;
      const auto* marker = hit.collider ? hit.collider->gameObject().GetComponent<GroundSurfaceDefination>() : nullptr;
      mSurface = marker ? marker->surface : GroundSurfaceType::Nothing;
    } else if (chest) {
      mGrounded = false;
    }
  }
  mNormalSmooth = SlerpNormal(mNormalSmooth, mNormalInstant, deltaTime * smoothingPerSecond);

  if (!camera) return;
  const glm::vec3 n = mNormalSmooth;
  glm::vec3 f = camera->transform().forward();
  f.y = 0.0f;
  const glm::vec3 side = glm::cross(f, n);
  const glm::vec3 forward = glm::cross(n, side);
  // A camera looking straight down (or a degenerate normal) gives no direction: the
  // rotation stays as it was.
  if (glm::length(forward) <= VectorMath::kNormalizeEpsilon || glm::length(n) <= VectorMath::kNormalizeEpsilon) return;
  mRotation = glm::quatLookAtLH(glm::normalize(forward), glm::normalize(n));
  if (blobShadow) blobShadow->transform().SetRotation(mRotation);
}

void PawnGroundProbe::PlaceBlobShadow(GameObject& shadow, const GameObject& modelRoot, float defaultElevation,
                                      float defaultScale) {
  Transform& t = shadow.transform();
  const glm::vec3 root = modelRoot.transform().position();
  // The shadow's world height, worked out as its transform derives it but not kept
  // there: a shadow whose parent moved stays wholly stale, so the new position below
  // marks nothing and moves no version on a second time.
  const Transform* parent = t.parent();
  const float height =
      parent ? glm::vec3(parent->localToWorldMatrix() * glm::vec4(t.localPosition(), 1.0f)).y : t.localPosition().y;
  t.SetPosition(glm::vec3(root.x, height, root.z));
  const float elevation = modelRoot.transform().localPosition().y - defaultElevation;
  const float fade = std::clamp(1.0f - elevation * 0.25f, 0.0f, 1.0f);  // 0 at blobShadowMaxElevation
  t.SetLocalScale(glm::vec3(defaultScale * fade));
}
