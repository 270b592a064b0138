#pragma once
// MazeZone: the Maze's zone. The player's generator takes the current zone record's
// seed; a saved cell counts only away from the grid's first row and column (0 means no
// saved cell); the save data names zones by chapter key, translated to zone ids; the
// event figure stands in a room of the server's choosing.

#include <string_view>

#include "mapmode/MapZone.h"

namespace DataStructure {
class MazeEnemyInfo;
class MazeZoneInfo;
}  // namespace DataStructure

using MazeZoneRoomFlags = ZoneLayout::RoomFlags;

class MazeZone : public MapZone {
 public:
  static constexpr std::string_view kZoneDataAsset = "MazeZoneData";

  bool Setup(const DataStructure::MazeZoneInfo* zoneInstance, const RealmZoneInfo& zoneInfo);

  glm::vec3 PlayerStartPosition(int32_t x, int32_t y) const override;
  // The object goes to the centre of the room (room 0 for an index outside the list);
  // returns the index used.
  int32_t PlaceEventAgent(GameObject* object, int32_t roomIndex) const;

  const DataStructure::MazeEnemyInfo* GetEncounterByRoomIndex(int32_t roomIndex) const;

 protected:
  std::optional<EncounterSummary> FindEncounter(int32_t encounterId) const override;
};

class MazeZoneGrassland : public MazeZone {};
