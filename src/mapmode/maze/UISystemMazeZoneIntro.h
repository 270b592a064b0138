#pragma once
// UISystemMazeZoneIntro: the zone banner of the Maze run's HUD, a screen of the base
// scene "MazeBase" (template "Prefabs/Maze/MazeZoneIntro"). When and how it shows is
// MapZoneIntro's. It names the zone by its number within the chapter and gives the
// level of the current zone's record; a zone the run's zone list does not describe
// shows no name, and a zone without a record no level. Main thread only.

#include <string>
#include <string_view>

#include "mapmode/MapZoneIntro.h"

class UISystemMazeZoneIntro : public MapZoneIntro {
 public:
  static constexpr std::string_view kTemplatePath = "Prefabs/Maze/MazeZoneIntro";

  static void Register();

 protected:
  std::string NameText() const override;
  std::string LevelText() const override;
};
