#pragma once
// Base of the shapes physics queries and the trigger pass see: a box, a sphere, a
// character controller's capsule (see CharacterController.h) or a
// mesh (ray casts only, see MeshCollider.h) on its object's layer, solid or a trigger. Colliders take part from the
// time they wake (creation order decides query ties and trigger event order) while enabled and active. Physics reads
// the poses of colliders moving with a Rigidbody every step and those of static ones when colliders change or
// Physics::SyncTransforms is called (see Physics.h). Users: battle (skirmish box triggers, pawn colliders switched off
// at death, ground probes), battle/presentation (tap spheres), mapmode.

#include <cstdint>

#include "platform/Component.h"

class Rigidbody;

enum class ColliderShape { Box, Sphere, Mesh, Capsule };

class Collider : public Component {
 public:
  ColliderShape shape() const { return mShape; }
  bool isTrigger() const { return mIsTrigger; }
  void SetIsTrigger(bool trigger);
  // The body this collider moves with: a Rigidbody on its object or an ancestor.
  Rigidbody* attachedRigidbody() const;
  // Position in wake order (0 before waking); breaks ties between equal hits.
  uint64_t wakeOrder() const { return mOrder; }

 protected:
  explicit Collider(ColliderShape shape) : mShape(shape) {}
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  // A shape value changed: the next query resyncs.
  void Changed();

 private:
  friend class Physics;
  ColliderShape mShape;
  bool mIsTrigger = false;
  uint64_t mOrder = 0;  // wake order, set by Physics
};
