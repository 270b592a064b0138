#pragma once
// MazeController: touch control and auto-run on the Maze map's player walker (see
// MapController). Auto-run heads for the zone's event group room, or for the portal to
// the chapter's next zone once its door is open; in a cleared zone for the group room or
// a tapped portal or facility. A room of an idle enemy the party crosses becomes the
// destination while the boss is still locked. Every touched map object stops the walker
// and pauses auto-run (unless the player is steering). The auto-run state is
// MazeController::enableAuto, pauseAuto, ...; SetTargetRoutingTowards heads for a
// portal or the facility. Registered as "MazeController".

#include <cstdint>
#include <optional>

#include "mapmode/MapRunController.h"

class LocalMaze;
class MazeController;
class MazeEncounter;
class MazeMode;
class MazeZone;

extern template class MapRunController<MazeController, MazeMode, MazeZone, MazeEncounter, LocalMaze>;

class MazeController : public MapRunController<MazeController, MazeMode, MazeZone, MazeEncounter, LocalMaze> {
 public:
  static void Register();

 protected:
  // The zone's progress (MapRunController's) is the current zone's defeated ordinary
  // enemies against all of them: enemies are wanted until the boss unlocks.

  // A treasure opens the skill choice by its own touch: nothing is asked of the server.
  void SendObtainableTrigger(int32_t) const override {}
  // The Maze's reward choice closing after a confirmed choice.
  bool ConfirmedObtainableChoice(UISystem* screen) const override;
  bool KeepsRunningOnTrigger(int32_t) override { return false; }
  void ResetAutoPath(MapZone& zone, MapAutoRun& run) override;

 private:
  // The centre of the event group's room (room 0 for an index outside the rooms).
  glm::vec3 GroupRoomCenter(const MazeZone& zone) const;
};
