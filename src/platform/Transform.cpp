#include "platform/Transform.h"

#include <bit>
#include <cmath>
#include <cstdint>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "platform/GameObject.h"

void Transform::MarkSubtreeStale() {
  mStale = Staleness{};
  mPoseVersion = NextPoseVersion();
  for (const auto& child : mOwner->mChildren) child->mTransform.MarkStale();
}

const glm::mat4& Transform::LocalToWorld() const {
  if (mStale.matrix) {
    if (mLocalStale) {
      mLocal = glm::translate(glm::mat4(1.0f), mLocalPosition) * glm::mat4_cast(mLocalRotation) *
               glm::scale(glm::mat4(1.0f), mLocalScale);
      mLocalStale = false;
    }
    Transform* p = parent();
    mLocalToWorld = p ? p->LocalToWorld() * mLocal : mLocal;
    mStale.matrix = false;
  }
  return mLocalToWorld;
}

const glm::mat4& Transform::WorldToLocal() const {
  if (mStale.inverse) {
    mWorldToLocal = glm::inverse(LocalToWorld());
    mStale.inverse = false;
  }
  return mWorldToLocal;
}

glm::vec3 Transform::ChildPosition() const {
  if (mStale.position) {
    mWorldPosition = mParent->TransformPoint(mLocalPosition);
    mStale.position = false;
  }
  return mWorldPosition;
}

glm::quat Transform::DeriveRotation() const {
  Transform* p = parent();
  mWorldRotation = p ? p->rotation() * mLocalRotation : mLocalRotation;
  mStale.rotation = false;
  return mWorldRotation;
}

glm::vec3 Transform::lossyScale() const {
  Transform* p = parent();
  return p ? p->lossyScale() * mLocalScale : mLocalScale;
}

void Transform::SetPosition(const glm::vec3& world) {
  Transform* p = parent();
  SetLocalPosition(p ? p->InverseTransformPoint(world) : world);
}

void Transform::SetRotation(const glm::quat& world) {
  Transform* p = parent();
  SetLocalRotation(p ? glm::inverse(p->rotation()) * world : world);
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
  return glm::vec3(LocalToWorld() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
  return glm::vec3(WorldToLocal() * glm::vec4(world, 1.0f));
}

glm::vec3 Transform::TransformDirection(const glm::vec3& local) const { return rotation() * local; }

glm::vec3 Transform::InverseTransformDirection(const glm::vec3& world) const {
  return glm::inverse(rotation()) * world;
}

glm::vec3 Transform::forward() const { return rotation() * glm::vec3(0, 0, 1); }
glm::vec3 Transform::right() const { return rotation() * glm::vec3(1, 0, 0); }
glm::vec3 Transform::up() const { return rotation() * glm::vec3(0, 1, 0); }

glm::quat Transform::EulerToQuat(const glm::vec3& degrees) {
  // A turn about Y alone (x and z exactly +0, the common case of a unit facing somewhere)
  // is built directly. Y * identity * identity leaves w = cos and y = sin (+0 for a sine
  // of either zero) and always gives x = z = +0, bit for bit what the full product below
  // gives for a finite angle whose cosine is not zero.
  if (std::bit_cast<uint32_t>(degrees.x) == 0u && std::bit_cast<uint32_t>(degrees.z) == 0u &&
      std::isfinite(degrees.y)) {
    const float half = glm::radians(degrees.y) * 0.5f;
    const float c = glm::cos(half);
    const float s = glm::sin(half);
    if (c != 0.0f) return glm::quat(c, 0.0f, s == 0.0f ? 0.0f : s, 0.0f);
  }
  // A turn by +0 is exactly the identity (sin(+0) = +0, cos(+0) = 1): no need to call them.
  auto turn = [](float radians, const glm::vec3& axis) {
    return std::bit_cast<uint32_t>(radians) == 0u ? glm::quat(1.0f, 0.0f, 0.0f, 0.0f) : glm::angleAxis(radians, axis);
  };
  glm::vec3 r = glm::radians(degrees);
  glm::quat qx = turn(r.x, glm::vec3(1, 0, 0));
  glm::quat qy = turn(r.y, glm::vec3(0, 1, 0));
  glm::quat qz = turn(r.z, glm::vec3(0, 0, 1));
  return qy * qx * qz;
}

glm::vec3 Transform::QuatToEuler(const glm::quat& q) {
  // Inverse of Y * X * Z: read X from the rotated forward/up axes.
  glm::mat3 m = glm::mat3_cast(q);
  float sx = -m[2][1];
  sx = sx > 1.0f ? 1.0f : (sx < -1.0f ? -1.0f : sx);
  float x = std::asin(sx);
  float y, z;
  if (std::fabs(sx) < 0.9999999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0.0f;
  }
  auto wrap = [](float deg) {
    // Under a whole turn fmod gives the angle back as it is; asin and atan2 stay there.
    float w = std::fabs(deg) < 360.0f ? deg : std::fmod(deg, 360.0f);
    return w < 0.0f ? w + 360.0f : w;
  };
  return {wrap(glm::degrees(x)), wrap(glm::degrees(y)), wrap(glm::degrees(z))};
}

glm::vec3 Transform::localEulerAngles() const { return QuatToEuler(mLocalRotation); }
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
  if (mEulerKept && SameBits(degrees, mEulerDegrees) && SameBits(mLocalRotation, mEulerRotation)) return;
  mEulerRotation = EulerToQuat(degrees);
  mEulerDegrees = degrees;
  mEulerKept = true;
  SetLocalRotation(mEulerRotation);
}
glm::vec3 Transform::eulerAngles() const { return QuatToEuler(rotation()); }
void Transform::SetEulerAngles(const glm::vec3& degrees) { SetRotation(EulerToQuat(degrees)); }
