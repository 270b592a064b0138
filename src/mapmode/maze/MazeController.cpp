/*
 * Steers the Maze run's automatic walking and tells the shared run controller whether a reward was
 * confirmed. The next target depends on the cleared state, then on the next zone's door, with the
 * group's room as the fallback.
 */
#include "mapmode/maze/MazeController.h"

#include "mapmode/maze/MazeEncounter.h"
#include "mapmode/maze/MazeMode.h"
#include "mapmode/maze/MazeZone.h"
#include "mapmode/maze/UISystemMazeObtainablePicker.h"
#include "model/MazeEnemyInfo.h"
#include "model/MazeZoneInfo.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "state/LocalMaze.h"
#include "tables/MazeChapterTable.h"

template class MapRunController<MazeController, MazeMode, MazeZone, MazeEncounter, LocalMaze>;

void MazeController::Register() { ComponentRegistry::Register<MazeController>("MazeController"); }

glm::vec3 MazeController::GroupRoomCenter(const MazeZone& map) const {
  int32_t room = LocalMaze::groupData().mRoomIndex;
  // An index outside the room list falls back to room 0: with 12 rooms, both -1 and 12 give 0.
  if (room < 0 || static_cast<std::size_t>(room) >= map.roomList().size()) room = 0;
  return map.GetRoomCenter(room);
}

void MazeController::ResetAutoPath(MapZone& map, MapAutoRun& run) {
  const MazeZone* maze = MazeMode::realmZone();
  if (!maze) return;
  (void)map;
  // A cleared zone is settled first, so a portal position already set in the run wins over the
  // door search below.
  if (zoneCleared()) {
    NavigateTo(run.mAutoRunToSetLocation ? run.mTargetPortalPosition : GroupRoomCenter(*maze));
    return;
  }
  const int32_t next = MazeChapterTable::GetNextIndex(LocalMaze::saveData().mZoneId);
  if (next > 0 && LocalMaze::GetDoorState(next) != ExploreDoorState::Locked) {
    // The door to the chapter's next zone is open: its portal, when the zone has one.
    const MazeMode* mode = MazeMode::instance();
    // The door state takes the table's index as it is, but portals are looked up by the id
    // switchZoneId returns. If no portal is found, no new target is set.
    const GameObject* portal = mode ? mode->GetPortalByZoneId(LocalMaze::switchZoneId(next, true)) : nullptr;
    if (portal) NavigateTo(portal->transform().position());
    return;
  }
  NavigateTo(GroupRoomCenter(*maze));
}

bool MazeController::ConfirmedObtainableChoice(UISystem* screen) const {
  // lastSelection is static and outlives its screen, so the cast first makes sure this screen is
  // that picker; a null screen gives false.
  return dynamic_cast<UISystemMazeObtainablePicker*>(screen) && UISystemMazeObtainablePicker::lastSelection;
}
