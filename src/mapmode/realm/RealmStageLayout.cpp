/*
 * Supplies the two points MapStageLayout asks for, read afresh from RealmMode's current walkers
 * and zone on each call.
 */
#include "mapmode/realm/RealmStageLayout.h"

#include "mapmode/realm/RealmAgent.h"
#include "mapmode/realm/RealmMode.h"
#include "mapmode/realm/RealmZone.h"
#include "platform/ComponentRegistry.h"

bool RealmStageLayout::Approach(glm::vec3& footprint, glm::vec3& roomCenter) const {
  const RealmAgent* party = RealmMode::player();
  const RealmAgent* enemy = RealmMode::enemy();
  const RealmZone* zone = RealmMode::realmZone();
  // With either walker or the zone missing, both outputs stay untouched, so read them only on
  // true.
  if (!party || !enemy || !zone) return false;
  footprint = party->GetFootprint(kFootprintDistance).position;
  roomCenter = zone->GetRoomCenter(enemy->inhabitRoom());
  return true;
}

void RealmStageLayout::Register() { ComponentRegistry::Register<RealmStageLayout>("RealmStageLayout"); }
