#include "platform/CharacterController.h"

#include <algorithm>

#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/Transform.h"

void CharacterController::SetRadius(float radius) {
  mRadius = std::max(radius, 0.0f);
  Changed();
}
void CharacterController::SetHeight(float height) {
  mHeight = std::max(height, 0.0f);
  Changed();
}
void CharacterController::SetCenter(const glm::vec3& center) {
  mCenter = center;
  Changed();
}
void CharacterController::SetStepOffset(float offset) { mStepOffset = std::max(offset, 0.0f); }
void CharacterController::SetSlopeLimit(float degrees) { mSlopeLimit = std::clamp(degrees, 0.0f, 180.0f); }
void CharacterController::SetSkinWidth(float width) { mSkinWidth = std::max(width, 0.0f); }

void CharacterController::WorldCapsule(glm::vec3& bottom, glm::vec3& top, float& radius) const {
  const Transform& t = gameObject().transform();
  const glm::vec3 scale = glm::abs(t.lossyScale());
  radius = mRadius * std::max(scale.x, scale.z);
  const float half = std::max(mHeight * scale.y * 0.5f - radius, 0.0f);
  const glm::vec3 c = t.TransformPoint(mCenter);
  bottom = c - glm::vec3(0.0f, half, 0.0f);
  top = c + glm::vec3(0.0f, half, 0.0f);
}

CollisionFlags CharacterController::Move(const glm::vec3& motion) {
  Transform& t = gameObject().transform();
  t.SetPosition(t.position() + motion);
  const float dt = Time::deltaTime();
  mVelocity = dt > 0.0f ? motion / dt : glm::vec3(0.0f);
  mFlags = CollisionFlags::None;
  mGrounded = false;
  return mFlags;
}

void CharacterController::Register() {
  ComponentRegistry::Register<CharacterController>("CharacterController")
      .Property<float>("radius", &CharacterController::SetRadius, &CharacterController::radius)
      .Property<float>("height", &CharacterController::SetHeight, &CharacterController::height)
      .Property<glm::vec3>("center", &CharacterController::SetCenter, &CharacterController::center)
      .Property<float>("stepOffset", &CharacterController::SetStepOffset, &CharacterController::stepOffset)
      .Property<float>("slopeLimit", &CharacterController::SetSlopeLimit, &CharacterController::slopeLimit)
      .Property<float>("skinWidth", &CharacterController::SetSkinWidth, &CharacterController::skinWidth);
}
