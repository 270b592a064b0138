#pragma once
// SkirmishZone: a box-shaped area of a stage where a fight takes place. It registers
// with the battle registry when it wakes; any collider entering its trigger box makes it
// the current zone (the player's party is what moves with a rigid body there; author
// the zone on the "Ignore Raycast" layer so that ground rays pass it). The enemy
// proxies placed inside it spawn while it is the current zone.

#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/Component.h"
#include "platform/Ref.h"

class BoxCollider;
class Collider;
class EnemyProxy;

class SkirmishZone : public Component {
 public:
  float radius = 15.0f;  // the combat radius while the zone is current

  const std::vector<std::shared_ptr<EnemyProxy>>& enemyProxys() const { return mEnemyProxys; }
  void AddEnemyProxy(std::shared_ptr<EnemyProxy> proxy);
  // Some proxy has enemies to come or alive.
  bool HasRemainingEnemy() const;
  // Some proxy's living units have a target.
  bool IsCombatZone() const;
  // The point, in the zone's local space, lies inside the box or on a face.
  bool Contains(const glm::vec3& point) const;
  // Ticks every proxy, in order.
  void TickSpawnEnemy(float dt);
  glm::vec3 position() const;

 protected:
  void Awake() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

 private:
  Ref<BoxCollider> mCollider;
  std::vector<std::shared_ptr<EnemyProxy>> mEnemyProxys;
};
