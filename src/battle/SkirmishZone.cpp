/*
 * Groups the enemy proxies of one stage area and answers for them as a whole. Trigger events only
 * report to the battle registry, which keeps track of the zone the party is in; spawning advances
 * when TickSpawnEnemy is called.
 */
#include "battle/SkirmishZone.h"

#include <cmath>

#include "battle/BattleStatics.h"
#include "battle/EnemyProxy.h"
#include "platform/BoxCollider.h"
#include "platform/GameObject.h"

void SkirmishZone::Awake() {
  mCollider = gameObject().GetComponent<BoxCollider>();
  BattleStatics::RegisterSkirmishZone(this);
}

void SkirmishZone::OnTriggerEnter(Collider& /*other*/) { BattleStatics::EnterSkirmishZone(this); }

void SkirmishZone::OnTriggerExit(Collider& /*other*/) { BattleStatics::ExitSkirmishZone(this); }

void SkirmishZone::AddEnemyProxy(std::shared_ptr<EnemyProxy> proxy) {
  // Null is refused here, so the loops below can dereference every entry.
  if (proxy) mEnemyProxys.push_back(std::move(proxy));
}

bool SkirmishZone::HasRemainingEnemy() const {
  for (const auto& proxy : mEnemyProxys) {
    if (proxy->remaining() > 0) return true;
  }
  return false;
}

bool SkirmishZone::IsCombatZone() const {
  for (const auto& proxy : mEnemyProxys) {
    if (proxy->InCombat()) return true;
  }
  return false;
}

bool SkirmishZone::Contains(const glm::vec3& point) const {
  const BoxCollider* box = mCollider.Get();
  if (!box) return false;
  const glm::vec3 local = transform().InverseTransformPoint(point);
  for (int axis = 0; axis < 3; ++axis) {
    // Doubling the offset compares it with the full size: for a size of 10, an offset of 5 is
    // inside and 5.1 is outside.
    if (std::fabs(2.0f * (local[axis] - box->center()[axis])) > box->size()[axis]) return false;
  }
  return true;
}

void SkirmishZone::TickSpawnEnemy(float dt) {
  // By index: a proxy added while one spawns does not invalidate the walk.
  const std::size_t count = mEnemyProxys.size();
  for (std::size_t i = 0; i < count; ++i) mEnemyProxys[i]->Tick(dt);
}

glm::vec3 SkirmishZone::position() const { return transform().position(); }
