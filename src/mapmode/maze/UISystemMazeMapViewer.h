#pragma once
// UISystemMazeMapViewer: the Maze run's season map (scene "MazeMapViewer", the shared
// viewer layout), opened by the main menu's map button. The shared viewer does the
// drawing and the teleport; this class names the Maze's sources: the zone list, map
// picture and routes of MazeMode, the party's zone (its number within the chapter) and
// the visited zones of LocalMaze, whose records are keyed by the chapter table. Main
// thread only.
//
//   UISystemMazeMapViewer::Show();

#include <string_view>

#include "mapmode/UISystemMapViewer.h"

class UISystemMazeMapViewer : public UISystemMapViewer {
 public:
  static constexpr std::string_view kSceneName = "MazeMapViewer";

  // Loads the scene additively; the viewer opens the next frame.
  static void Show();
  static void Register();

 protected:
  const std::vector<RealmZoneInfo>* ZoneList() const override;
  const RealmMapInfo* MapInfo() const override;
  int16_t PartyZoneId() const override;
  const RealmZoneInfo* ZoneWithCoordinates(const Int2& coordinates) const override;
  std::optional<ZoneRecord> VisitedZone(int16_t zoneId) const override;
  std::vector<int16_t> ShortestRoute(int16_t from, int16_t to) const override;
  // The Maze has no developer recruit or teleport: the developer buttons log it.
  void CheatRecruit(int16_t zoneId) override;
  void CheatTeleport(int16_t zoneId) override;
};
