#include "mapmode/maze/UISystemMazeZoneIntro.h"

#include "core/Localization.h"
#include "core/TextFormat.h"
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
  return TextFormat::Format(Localization::Get(kZoneNameKey), LocalMaze::zoneId());
}

std::string UISystemMazeZoneIntro::LevelText() const {
  const DataStructure::MazeZoneInfo* zone = LocalMaze::currentZone();
  if (!zone) return {};
  return TextFormat::Format(Localization::Get(kZoneLevelKey), zone->mZoneLevel);
}
