#pragma once
// A capsule that walks: Move(motion) moves its object by the motion, sliding along the
// solid colliders it meets (boxes, spheres, the front faces of mesh colliders; triggers,
// other character controllers and the colliders of its own object and children are
// passed through), climbing steps up to stepOffset,
// and snapping down to ground within stepOffset while it walks on ground. Surfaces that
// lean more than slopeLimit degrees are walls: they neither carry nor ground it.
// Surfaces within skinWidth of the capsule count as touching.
//
// The capsule stands upright in the object's space: centre `center`, total height
// `height` (at least twice the radius), radius `radius`; the radius scales with the
// larger horizontal axis of the object's scale, the height with its vertical one.
// For physics it is a collider that moves with a body: triggers it touches report
// OnTriggerEnter/Exit to both objects (see Physics.h), ray casts and overlap queries hit
// it. Navigation bakes leave it out.
//
// Move is deterministic: colliders are met in wake order, in single precision, with a
// fixed number of sub-steps and resolve passes per metre moved. Users: mapmode walkers.

#include <cstdint>

#include <glm/vec3.hpp>

#include "platform/Collider.h"

// Which sides of the capsule touched something during the last Move.
enum class CollisionFlags : uint32_t { None = 0, Sides = 1, Above = 2, Below = 4 };
constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
  return static_cast<CollisionFlags>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr bool HasFlag(CollisionFlags flags, CollisionFlags flag) {
  return (static_cast<uint32_t>(flags) & static_cast<uint32_t>(flag)) != 0;
}

class CharacterController final : public Collider {
 public:
  CharacterController() : Collider(ColliderShape::Capsule) {}

  float radius() const { return mRadius; }
  void SetRadius(float radius);
  float height() const { return mHeight; }
  void SetHeight(float height);
  const glm::vec3& center() const { return mCenter; }
  void SetCenter(const glm::vec3& center);
  // Highest step climbed, and the reach of the snap down to ground (metres).
  float stepOffset() const { return mStepOffset; }
  void SetStepOffset(float offset);
  // Steepest walkable surface, degrees from level.
  float slopeLimit() const { return mSlopeLimit; }
  void SetSlopeLimit(float degrees);
  float skinWidth() const { return mSkinWidth; }
  void SetSkinWidth(float width);

  // Moves by motion (world space), sliding and stepping; what it touched. A zero motion
  // still resolves overlaps and refreshes isGrounded.
  CollisionFlags Move(const glm::vec3& motion);
  // Touching walkable ground after the last Move.
  bool isGrounded() const { return mGrounded; }
  CollisionFlags collisionFlags() const { return mFlags; }
  // The distance the last Move really went, over the frame's delta time (zero for a
  // Move at delta time 0).
  const glm::vec3& velocity() const { return mVelocity; }

  // The capsule in world space: the centres of its two end spheres and its radius.
  void WorldCapsule(glm::vec3& bottom, glm::vec3& top, float& radius) const;

  static void Register();

 private:
  struct Mover;
  float mRadius = 0.5f;
  float mHeight = 2.0f;
  glm::vec3 mCenter{0.0f};
  float mStepOffset = 0.3f;
  float mSlopeLimit = 45.0f;
  float mSkinWidth = 0.08f;
  bool mGrounded = false;
  CollisionFlags mFlags = CollisionFlags::None;
  glm::vec3 mVelocity{0.0f};
};
