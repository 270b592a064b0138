#pragma once
// UISystemMazeMapViewer: the Maze run's season map (scene "MazeMapViewer", the shared
// viewer layout), opened by the main menu's map button. The shared viewer does the
// drawing and the teleport over MazeMode's zone list, map picture and routes; this class
// names the party's zone (its number within the chapter) and the visited zones of
// LocalMaze, whose records are keyed by the chapter table. Main thread only.
//
//   UISystemMazeMapViewer::Show();

#include <string_view>

#include "mapmode/MapModeViewer.h"
#include "mapmode/maze/MazeCheater.h"
#include "mapmode/maze/MazeMode.h"

class UISystemMazeMapViewer : public MapModeViewer<UISystemMazeMapViewer, MazeMode, MazeCheater> {
 public:
  static constexpr std::string_view kTypeName = "UISystemMazeMapViewer";
  static constexpr std::string_view kSceneName = "MazeMapViewer";

 protected:
  int16_t PartyZoneId() const override;
  std::optional<ZoneRecord> VisitedZone(int16_t zoneId) const override;
  const char* TitleKey() const override { return "maze_map_title"; }
};
