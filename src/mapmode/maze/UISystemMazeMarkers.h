#pragma once
// UISystemMazeMarkers: the Maze map's markers and edge pointers, a screen of the base
// scene "MazeBase" (template "Prefabs/Maze/MazeMarkers", under "MapUI"). Over the shared
// place markers and pointers it shows the Maze's portal marker, whose description gives
// the level of the zone behind it (a zone index of the chapter table) coloured against
// the party's level, the large treasure's marker, the facility's menu over the zone
// record of LocalMaze, and the boss, portal and facility pointers. The Maze places no
// boss or chest markers: their templates stay hidden. The player walker, the run's state
// and the current zone's descriptor come from MazeMode; everything goes when the zone is
// rebuilt (RealmZoneResetStart). Main thread only.

#include <cstdint>
#include <string>
#include <string_view>

#include "mapmode/MapRunMarkers.h"

class LocalMaze;
class MazeMode;

extern template class MapRunMarkers<MazeMode, LocalMaze>;

class UISystemMazeMarkers : public MapRunMarkers<MazeMode, LocalMaze> {
 public:
  static constexpr std::string_view kTemplatePath = "Prefabs/Maze/MazeMarkers";

  // The chapter row's level of the zone index, coloured for the party's level, in
  // "realm_portal_preview"; empty (the template's text stays) without a row.
  std::string PortalDescription(int32_t zoneB) const override;
  // MazeMode's descriptor of the current zone.
  const RealmZoneInfo* CurrentZoneInfo() const override;

  static void Register();
};
