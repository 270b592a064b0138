#pragma once
// UISystemMazePartyDashboard: the party's four slots on the Maze map, a HUD screen of the
// base scene "MazeBase" (template "Prefabs/Maze/MazePartyDashboard"), found by the run
// under its HUD root as "PartyDashboard": the active team with its Maze health, a tap
// opening the Maze barracks (see MapSeasonPartyDashboard). The run redraws it whenever
// it sets up its party. Main thread only.

#include <string_view>

#include "mapmode/MapSeasonPartyDashboard.h"
#include "state/LocalMaze.h"

class UISystemMazePartyDashboard : public MapSeasonPartyDashboard<UISystemMazePartyDashboard, LocalMaze> {
 public:
  static constexpr std::string_view kTypeName = "UISystemMazePartyDashboard";
  static constexpr std::string_view kTemplatePath = "Prefabs/Maze/MazePartyDashboard";
  static constexpr const char* kBarracksScreen = "UISystemMazeBarracks";
  static constexpr const char* kBarracksScene = "MazeBarracks";
};
