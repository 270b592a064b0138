#include "platform/CharacterController.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Physics.h"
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

namespace {

// Resolve passes per sub-step, and sub-steps per radius of motion (at most kMaxSubSteps).
constexpr int kResolvePasses = 8;
constexpr int kMaxSubSteps = 64;
constexpr float kUp[3] = {0.0f, 1.0f, 0.0f};

enum class Phase { Vertical, Sideways };

}  // namespace

struct CharacterController::Mover {
  CharacterController& self;
  glm::vec3 bottomOffset{0.0f}, topOffset{0.0f};  // end-sphere centres from the object's position
  float radius = 0.0f;
  float minWalkableNormalY = 0.0f;
  CollisionFlags flags = CollisionFlags::None;
  bool groundHit = false;
  std::vector<CapsuleContact> contacts;

  explicit Mover(CharacterController& c) : self(c) {
    glm::vec3 bottom, top;
    c.WorldCapsule(bottom, top, radius);
    const glm::vec3 position = c.gameObject().transform().position();
    bottomOffset = bottom - position;
    topOffset = top - position;
    minWalkableNormalY = std::cos(glm::radians(c.mSlopeLimit)) - 1e-4f;
  }

  bool Walkable(const glm::vec3& n) const { return n.y >= minWalkableNormalY && n.y > 1e-4f; }

  void Classify(const glm::vec3& n) {
    if (Walkable(n)) {
      flags = flags | CollisionFlags::Below;
      groundHit = true;
    } else if (n.y < -0.7f) {
      flags = flags | CollisionFlags::Above;
    } else {
      flags = flags | CollisionFlags::Sides;
    }
  }

  // Pushes the capsule at p out of what it overlaps, deepest first.
  void Resolve(glm::vec3& p, Phase phase) {
    for (int pass = 0; pass < kResolvePasses; ++pass) {
      Physics::CapsuleContacts(p + bottomOffset, p + topOffset, radius, 0.0f, self.gameObject().layer(),
                               &self.gameObject(), contacts);
      const CapsuleContact* deepest = nullptr;
      for (const CapsuleContact& c : contacts)
        if (c.depth > 1e-5f && (!deepest || c.depth > deepest->depth)) deepest = &c;
      if (!deepest) return;
      const glm::vec3 n = deepest->normal;
      Classify(n);
      const glm::vec3 flat(n.x, 0.0f, n.z);
      const float flatLength = glm::length(flat);
      if (phase == Phase::Sideways && !Walkable(n) && n.y > 0.0f && flatLength > 1e-4f) {
        // Walking into a slope too steep to walk: it stands as a wall, pushing back
        // level, never up.
        p += flat / flatLength * (deepest->depth / std::max(flatLength, 0.2f));
      } else if (phase == Phase::Vertical && Walkable(n)) {
        // Landing on walkable ground: straight up out of it, so that standing on a slope
        // or a step's edge does not slide.
        p.y += deepest->depth / std::max(n.y, 0.2f);
      } else {
        p += n * deepest->depth;
      }
    }
  }

  // Moves p by delta in sub-steps of at most half the radius, resolving after each.
  void Sweep(glm::vec3& p, const glm::vec3& delta, Phase phase) {
    const float length = glm::length(delta);
    if (!(length > 0.0f)) return;
    const float step = std::max(radius * 0.5f, 1e-3f);
    const int count = std::clamp(static_cast<int>(std::ceil(length / step)), 1, kMaxSubSteps);
    const glm::vec3 part = delta / static_cast<float>(count);
    for (int i = 0; i < count; ++i) {
      p += part;
      Resolve(p, phase);
    }
  }

  // Whether walkable ground lies within the skin below the capsule at p.
  bool Touching(const glm::vec3& p, float skin) {
    Physics::CapsuleContacts(p + bottomOffset, p + topOffset, radius, skin, self.gameObject().layer(),
                             &self.gameObject(), contacts);
    bool ground = false;
    for (const CapsuleContact& c : contacts) {
      if (Walkable(c.normal)) ground = true;
      Classify(c.normal);
    }
    return ground;
  }
};

CollisionFlags CharacterController::Move(const glm::vec3& motion) {
  Transform& t = gameObject().transform();
  const glm::vec3 start = t.position();
  Mover mover(*this);
  glm::vec3 p = start;
  const glm::vec3 up(kUp[0], kUp[1], kUp[2]);
  const glm::vec3 sideways(motion.x, 0.0f, motion.z);
  const bool walking = mGrounded && glm::dot(sideways, sideways) > 0.0f;
  mover.Resolve(p, Phase::Vertical);  // start from a free pose
  // Up (a step's height while walking on ground, and what the motion rises), sideways,
  // then down again (what was risen for the step, and what the motion falls).
  const float rise = std::max(motion.y, 0.0f);
  const float lift = walking ? mStepOffset : 0.0f;
  const float before = p.y;
  mover.Sweep(p, up * (lift + rise), Phase::Vertical);
  const float risen = p.y - before;
  mover.Sweep(p, sideways, Phase::Sideways);
  const float fall = std::max(risen - rise, 0.0f) + std::max(-motion.y, 0.0f);
  mover.Sweep(p, -up * fall, Phase::Vertical);
  bool grounded = mover.Touching(p, mSkinWidth);
  if (!grounded && mGrounded && motion.y <= 0.0f && mStepOffset > 0.0f) {
    // Down a step or a slope: snap to ground within the step's height, if there is any.
    glm::vec3 q = p;
    Mover probe(*this);
    probe.Sweep(q, -up * mStepOffset, Phase::Vertical);
    if (probe.groundHit || probe.Touching(q, mSkinWidth)) {
      p = q;
      grounded = true;
      mover.flags = mover.flags | CollisionFlags::Below;
    }
  }
  t.SetPosition(p);
  const float dt = Time::deltaTime();
  mVelocity = dt > 0.0f ? (p - start) / dt : glm::vec3(0.0f);
  mGrounded = grounded;
  mFlags = mover.flags;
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
