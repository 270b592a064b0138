/*
 * Feeds the shared zone building from LocalExplore: the current record seeds the layout, the save
 * tells where the party arrives from, and the enemy records fill the rooms.
 */
#include "mapmode/explore/ExploreZone.h"

#include "model/ExploreEnemyInfo.h"
#include "model/ExploreZoneInfo.h"
#include "state/LocalExplore.h"

// The record passed in is not read; the seed comes from LocalExplore's current zone, which must
// therefore already be set.
bool ExploreZone::Setup(const DataStructure::ExploreZoneInfo*, const RealmZoneInfo& zoneInfo) {
  return BuildZone(zoneInfo, RecordSeed(LocalExplore::currentZone(), "Explore", zoneInfo.mZoneId));
}

glm::vec3 ExploreZone::PlayerStartPosition(int32_t x, int32_t y) const {
  const auto& save = LocalExplore::saveData();
  return ArrivalPosition(x, y, 0, GetZone(save.mLastZoneId), GetZone(save.mZoneId));
}

const DataStructure::ExploreEnemyInfo* ExploreZone::GetEncounterByRoomIndex(int32_t roomIndex) const {
  return EncounterInRoom(roomIndex, &LocalExplore::GetEnemy);
}

std::optional<MapZone::EncounterSummary> ExploreZone::FindEncounter(int32_t encounterId) const {
  return Summary(LocalExplore::GetEnemy(encounterId));
}
