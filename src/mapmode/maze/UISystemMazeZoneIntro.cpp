#include "mapmode/maze/UISystemMazeZoneIntro.h"

#include "mapmode/maze/MazeMode.h"
#include "platform/ComponentRegistry.h"
#include "state/LocalMaze.h"

void UISystemMazeZoneIntro::Register() {
  auto r = ComponentRegistry::Register<UISystemMazeZoneIntro>("UISystemMazeZoneIntro");
  UISystem::AddProperties(r);
}

std::string UISystemMazeZoneIntro::NameText() const {
  // A bare number would name a zone the map cannot show.
  if (!MazeMode::GetCurZone()) return {};
  return ZoneNameText(LocalMaze::zoneId());
}

std::string UISystemMazeZoneIntro::LevelText() const { return CurrentZoneLevelText<LocalMaze>(); }
