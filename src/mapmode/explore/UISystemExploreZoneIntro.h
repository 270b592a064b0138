#pragma once
// UISystemExploreZoneIntro: the zone banner of the Explore run's HUD, a screen of the base
// scene "ExploreBase" (template "Prefabs/Explore/ExploreZoneIntro"). When and how it
// shows is MapZoneIntro's. It names the zone by the map zone id of the current zone's
// record and gives that record's level; without a record both lines are empty. Main
// thread only.

#include <string>
#include <string_view>

#include "mapmode/MapZoneIntro.h"

class UISystemExploreZoneIntro : public MapZoneIntro {
 public:
  static constexpr std::string_view kTemplatePath = "Prefabs/Explore/ExploreZoneIntro";

  static void Register();

 protected:
  std::string NameText() const override;
  std::string LevelText() const override;
};
