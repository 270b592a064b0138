#pragma once
// ExploreZone: the Explore zone. The player's generator takes the current zone record's
// seed, a saved cell anywhere on the grid is used as it is, the save data names zones by
// their ids, and every enemy record of the zone claims a room.

#include <string_view>

#include "mapmode/MapZone.h"

namespace DataStructure {
class ExploreEnemyInfo;
class ExploreZoneInfo;
}  // namespace DataStructure

using ExploreZoneRoomFlags = ZoneLayout::RoomFlags;

class ExploreZone : public MapZone {
 public:
  static constexpr std::string_view kZoneDataAsset = "ExploreZoneData";

  bool Setup(const DataStructure::ExploreZoneInfo* zoneInstance, const RealmZoneInfo& zoneInfo);

  glm::vec3 PlayerStartPosition(int32_t x, int32_t y) const override;

  const DataStructure::ExploreEnemyInfo* GetEncounterByRoomIndex(int32_t roomIndex) const;

 protected:
  std::optional<EncounterSummary> FindEncounter(int32_t encounterId) const override;
};

class ExploreZoneGrassland : public ExploreZone {};
