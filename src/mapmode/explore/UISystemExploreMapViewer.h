#pragma once
// UISystemExploreMapViewer: the Explore run's season map (scene "ExploreMapViewer", the
// shared viewer layout), opened by the main menu's map button. The shared viewer does the
// drawing and the teleport over ExploreMode's zone list, map picture and routes; this
// class names the party's zone from the Explore save (map zone ids throughout, as 16-bit
// values) and the visited zones of LocalExplore. Main thread only.
//
//   UISystemExploreMapViewer::Show();

#include <string_view>

#include "mapmode/MapModeViewer.h"
#include "mapmode/explore/ExploreCheater.h"
#include "mapmode/explore/ExploreMode.h"

class UISystemExploreMapViewer : public MapModeViewer<UISystemExploreMapViewer, ExploreMode, ExploreCheater> {
 public:
  static constexpr std::string_view kTypeName = "UISystemExploreMapViewer";
  static constexpr std::string_view kSceneName = "ExploreMapViewer";

 protected:
  int16_t PartyZoneId() const override;
  std::optional<ZoneRecord> VisitedZone(int16_t zoneId) const override;
  const char* TitleKey() const override { return "explore_map_title"; }
};
