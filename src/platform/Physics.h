#pragma once
// Physics queries over the box and sphere colliders and the character controllers'
// capsules, and the trigger pass; mesh colliders answer ray casts and capsule contacts
// only (their front faces, see MeshCollider.h).
//
// Queries see the collider poses of the last sync. Colliders that move with a
// Rigidbody (on their object or an ancestor) are re-read once per step, after
// navigation agents moved (phase 9); the others are static: every pose is re-read
// when a collider was added, enabled, disabled or edited since (the next query does
// it), or at once through SyncTransforms after code moved a static one. Ray casts
// start at the origin; a collider the ray starts inside is not hit. Equal distances
// go to the collider that woke first. A uniform grid over the static colliders' ground
// footprints serves ray casts, the moving ones are tested one by one; the plain loop
// over every collider (Unaccelerated) gives the same answers and stays for tests and
// the benchmark.
//
// Trigger pass (Simulate, right after the sync): a pair of colliders reports when at
// least one is a trigger and at least one moves with a Rigidbody or is a character
// controller. Pairs that stopped
// touching send OnTriggerExit, then pairs that began send OnTriggerEnter, each in
// order of the pair's (first, second) wake order; the first collider's object hears
// first. Pairs of layers set apart by IgnoreLayerCollision never report. Every component of the object hears it,
// enabled or not. A collider that was disabled, deactivated or destroyed sends no exit; enabled again inside a trigger
// it enters anew. Users: battle (a ray down from 10 above, 14.5 long, on "Walkable" and "Default"; skirmish zone
// triggers), battle/presentation (ground probes, tap spheres), mapmode.

#include <cstdint>
#include <limits>
#include <span>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/Ray.h"

class Collider;
class GameObject;

// A solid collider pressing on a capsule: the unit direction that pushes the capsule out,
// and how far it must go (negative: the gap between them).
struct CapsuleContact {
  glm::vec3 normal{0.0f};
  float depth = 0.0f;
  Collider* collider = nullptr;
};

struct RaycastHit {
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};
  float distance = 0.0f;
  Collider* collider = nullptr;
};

enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

class Physics {
 public:
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();
  // Every layer but "Ignore Raycast" (2).
  static constexpr int kDefaultRaycastLayers = ~(1 << 2);
  static constexpr int kAllLayers = -1;

  // The nearest hit along the ray within maxDistance on the mask's layers. A zero
  // direction hits nothing.
  static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
                      float maxDistance = kInfinity, int layerMask = kDefaultRaycastLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
                      int layerMask = kDefaultRaycastLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) {
    return Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask, triggers);
  }
  // Rays straight down from each origin (the ground probes of many points at once):
  // hits[i] is what Raycast(origins[i], (0, -1, 0), ..., maxDistance, layerMask,
  // triggers) gives, its collider null where that misses. Only as many origins as hits
  // has room for are cast.
  static void RaycastDown(std::span<const glm::vec3> origins, std::span<RaycastHit> hits, float maxDistance,
                          int layerMask, QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // Syncs as a query does, then names the state that rays on the mask's layers answer
  // from: while it returns the same number, every such ray (with any trigger rule) gives
  // the same answer, so a caller may keep the answers it had. 0 when that cannot be
  // told: the mask sees colliders that move with a body, re-read every step.
  static uint64_t RayVersion(int layerMask);
  // The same answer by testing every collider.
  static bool RaycastUnaccelerated(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
                                   float maxDistance = kInfinity, int layerMask = kDefaultRaycastLayers,
                                   QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // Every hit, nearest first.
  static std::vector<RaycastHit> RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                            float maxDistance = kInfinity, int layerMask = kDefaultRaycastLayers,
                                            QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

  // Colliders touching the sphere or box (faces touching count), in wake order.
  static std::vector<Collider*> OverlapSphere(const glm::vec3& center, float radius, int layerMask = kAllLayers,
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static std::vector<Collider*> OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents,
                                           const glm::quat& orientation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f),
                                           int layerMask = kAllLayers,
                                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

  // Whether queries asked with UseGlobal hit triggers (default true).
  static bool queriesHitTriggers();
  static void SetQueriesHitTriggers(bool hit);

  // Layer pairs that never meet in the trigger pass (touch targets that ride on moving
  // bodies, say). A project setting: Reset keeps it; layers outside 0 to 31 are ignored.
  static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layer1, int layer2);

  // The solid colliders within margin of the capsule (bottom and top the centres of its
  // end spheres) on layers that meet `layer`, in wake order: spheres and boxes once, mesh
  // colliders once per front face near it. Triggers and character controllers are
  // left out, and so are the colliders on ignore and below it. out is cleared first.
  // (CharacterController::Move resolves with it.)
  static void CapsuleContacts(const glm::vec3& bottom, const glm::vec3& top, float radius, float margin, int layer,
                              const GameObject* ignore, std::vector<CapsuleContact>& out);

  static void SyncTransforms();
  // The engine's physics phase: sync, then the trigger pass.
  static void Simulate();
  // Forgets every collider and pair (engine teardown).
  static void Reset();

 private:
  friend class Collider;
  friend class Rigidbody;
  static void Add(Collider& collider);
  static void MarkDirty();
  // The trigger pass's reports: matches the touching pairs with the last pass's and
  // delivers the exits, then the enters.
  static void ReportPairs();
};
