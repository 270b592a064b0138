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

  // The party's start: the saved cell (the save state's location at start, (-1, -1) on
  // entering a zone), else the road from the previous zone, else the last room.
  template <class Agent>
  void PlacePlayerAgent(Agent& agent, int32_t x, int32_t y) const {
    agent.SetPosition(PlayerStartPosition(x, y));
  }
  glm::vec3 PlayerStartPosition(int32_t x, int32_t y) const;

  const DataStructure::RealmEncounterInstance* GetEncounterByRoomIndex(int32_t roomIndex) const;

 protected:
  std::optional<EncounterSummary> FindEncounter(int32_t encounterId) const override;
};

// A scene may carry either class.
class RealmZoneGrassland : public RealmZone {};
