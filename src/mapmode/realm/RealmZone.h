#pragma once
// RealmZone: the Realm's zone. The player's generator takes the run's own seed from the
// save state, a saved cell anywhere on the grid is used as it is, and the rooms'
// encounters are the run cache's encounter instances.

#include <string_view>

#include "mapmode/MapZone.h"

namespace DataStructure {
class RealmEncounterInstance;
class RealmZoneInstance;
}  // namespace DataStructure

using RealmZoneRoomFlags = ZoneLayout::RoomFlags;

class RealmZone : public MapZone {
 public:
  static constexpr std::string_view kZoneDataAsset = "RealmZoneData";

  // Lays out the zone and builds its body (the instance record is not read). False,
  // with the zone left empty and the reason logged, for a descriptor that cannot be built.
  bool Setup(const DataStructure::RealmZoneInstance* zoneInstance, const RealmZoneInfo& zoneInfo);

  // The save state's saved cell anywhere on the grid, else the road from the previous
  // zone, else the last room.
  glm::vec3 PlayerStartPosition(int32_t x, int32_t y) const override;

  const DataStructure::RealmEncounterInstance* GetEncounterByRoomIndex(int32_t roomIndex) const;

 protected:
  std::optional<EncounterSummary> FindEncounter(int32_t encounterId) const override;
};

// A scene may carry either class.
class RealmZoneGrassland : public RealmZone {};
