/*
 * Ties the shared zone builder to LocalMaze, which supplies the seed, the saved position and the
 * enemy records.
 */
#include "mapmode/maze/MazeZone.h"

#include "model/MazeEnemyInfo.h"
#include "model/MazeZoneInfo.h"
#include "platform/GameObject.h"
#include "state/LocalMaze.h"

bool MazeZone::Setup(const DataStructure::MazeZoneInfo*, const RealmZoneInfo& zoneInfo) {
  return BuildZone(zoneInfo, RecordSeed(LocalMaze::currentZone(), "Maze", zoneInfo.mZoneId));
}

// The saved last zone is a chapter key, so it is translated before GetZone; the current zone's id
// is used as it is.
glm::vec3 MazeZone::PlayerStartPosition(int32_t x, int32_t y) const {
  const auto& save = LocalMaze::saveData();
  return ArrivalPosition(x, y, 1, GetZone(LocalMaze::switchZoneId(save.mLastZoneId, true)),
                         GetZone(LocalMaze::zoneId()));
}

int32_t MazeZone::PlaceEventAgent(GameObject* object, int32_t roomIndex) const {
  // With 5 rooms, -1 and 5 both become 0. The index is corrected and returned even for a null
  // object.
  if (roomIndex < 0 || static_cast<size_t>(roomIndex) >= roomList().size()) roomIndex = 0;
  if (object) object->transform().SetLocalPosition(GetRoomCenter(roomIndex));
  return roomIndex;
}

const DataStructure::MazeEnemyInfo* MazeZone::GetEncounterByRoomIndex(int32_t roomIndex) const {
  return EncounterInRoom(roomIndex, &LocalMaze::GetEnemy);
}

std::optional<MapZone::EncounterSummary> MazeZone::FindEncounter(int32_t encounterId) const {
  return Summary(LocalMaze::GetEnemy(encounterId));
}
