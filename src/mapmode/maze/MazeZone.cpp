#include "mapmode/maze/MazeZone.h"

#include "model/MazeEnemyInfo.h"
#include "model/MazeZoneInfo.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "state/LocalMaze.h"

bool MazeZone::Setup(const DataStructure::MazeZoneInfo*, const RealmZoneInfo& zoneInfo) {
  const auto* record = LocalMaze::currentZone();
  if (!record)
    Log::Warning("Maze zone {0}: no record of the current zone; its own draws start from 0", zoneInfo.mZoneId);
  return BuildZone(zoneInfo, record ? record->mRandomSeed : 0);
}

glm::vec3 MazeZone::PlayerStartPosition(int32_t x, int32_t y) const {
  const auto& save = LocalMaze::saveData();
  return ArrivalPosition(x, y, 1, GetZone(LocalMaze::switchZoneId(save.mLastZoneId, true)),
                         GetZone(LocalMaze::zoneId()));
}

int32_t MazeZone::PlaceEventAgent(GameObject* object, int32_t roomIndex) const {
  if (roomIndex < 0 || static_cast<size_t>(roomIndex) >= roomList().size()) roomIndex = 0;
  if (object) object->transform().SetLocalPosition(GetRoomCenter(roomIndex));
  return roomIndex;
}

const DataStructure::MazeEnemyInfo* MazeZone::GetEncounterByRoomIndex(int32_t roomIndex) const {
  if (roomIndex < 0) return nullptr;
  return LocalMaze::GetEnemy(InhabitantOf(roomIndex));
}

std::optional<MapZone::EncounterSummary> MazeZone::FindEncounter(int32_t encounterId) const {
  return Summary(LocalMaze::GetEnemy(encounterId));
}
