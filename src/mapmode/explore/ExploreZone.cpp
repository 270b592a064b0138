#include "mapmode/explore/ExploreZone.h"

#include "model/ExploreEnemyInfo.h"
#include "model/ExploreZoneInfo.h"
#include "platform/Log.h"
#include "state/LocalExplore.h"

bool ExploreZone::Setup(const DataStructure::ExploreZoneInfo*, const RealmZoneInfo& zoneInfo) {
  const auto* record = LocalExplore::currentZone();
  if (!record)
    Log::Warning("Explore zone {0}: no record of the current zone; its own draws start from 0", zoneInfo.mZoneId);
  return BuildZone(zoneInfo, record ? record->mRandomSeed : 0);
}

glm::vec3 ExploreZone::PlayerStartPosition(int32_t x, int32_t y) const {
  const auto& save = LocalExplore::saveData();
  return ArrivalPosition(x, y, 0, GetZone(save.mLastZoneId), GetZone(save.mZoneId));
}

const DataStructure::ExploreEnemyInfo* ExploreZone::GetEncounterByRoomIndex(int32_t roomIndex) const {
  if (roomIndex < 0) return nullptr;
  return LocalExplore::GetEnemy(InhabitantOf(roomIndex));
}

std::optional<MapZone::EncounterSummary> ExploreZone::FindEncounter(int32_t encounterId) const {
  return Summary(LocalExplore::GetEnemy(encounterId));
}
