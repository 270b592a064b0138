/*
 * Feeds MapZone's shared layout, arrival and encounter code from LocalRealm: seed, visited zones
 * and encounters are read at each call and not kept here.
 */
#include "mapmode/realm/RealmZone.h"

#include "model/RealmEncounterInstance.h"
#include "state/LocalRealm.h"

bool RealmZone::Setup(const DataStructure::RealmZoneInstance*, const RealmZoneInfo& zoneInfo) {
  return BuildZone(zoneInfo, LocalRealm::saveState().mPlayerSpecificSeed);
}

glm::vec3 RealmZone::PlayerStartPosition(int32_t x, int32_t y) const {
  const auto& save = LocalRealm::saveState();
  // Argument order matters: the zone being left precedes the one being entered.
  return ArrivalPosition(x, y, 0, GetZone(save.mPreviousZone), GetZone(save.mCurrentZone));
}

const DataStructure::RealmEncounterInstance* RealmZone::GetEncounterByRoomIndex(int32_t roomIndex) const {
  return EncounterInRoom(roomIndex, &LocalRealm::GetEncounterInstance);
}

std::optional<MapZone::EncounterSummary> RealmZone::FindEncounter(int32_t encounterId) const {
  return Summary(LocalRealm::GetEncounterInstance(encounterId));
}
