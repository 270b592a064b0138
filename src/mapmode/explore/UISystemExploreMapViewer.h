#pragma once
// UISystemExploreMapViewer: the Explore run's season map (scene "ExploreMapViewer", the
// shared viewer layout), opened by the main menu's map button. The shared viewer does the
// drawing and the teleport; this class names Explore's sources: the zone list, map
// picture and routes of ExploreMode, the party's zone from the Explore save (map zone
// ids throughout, as 16-bit values) and the visited zones of LocalExplore. Main thread
// only.
//
//   UISystemExploreMapViewer::Show();

#include <string_view>

#include "mapmode/UISystemMapViewer.h"

class UISystemExploreMapViewer : public UISystemMapViewer {
 public:
  static constexpr std::string_view kSceneName = "ExploreMapViewer";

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
  // Explore has no developer recruit or teleport, as the Maze: the buttons log it.
  void CheatRecruit(int16_t zoneId) override;
  void CheatTeleport(int16_t zoneId) override;
};
