/*
 * Writes the banner's two lines from LocalExplore's current zone record.
 */
#include "mapmode/explore/UISystemExploreZoneIntro.h"

#include "platform/ComponentRegistry.h"
#include "state/LocalExplore.h"

void UISystemExploreZoneIntro::Register() {
  auto r = ComponentRegistry::Register<UISystemExploreZoneIntro>("UISystemExploreZoneIntro");
  UISystem::AddProperties(r);
}

// The name is looked up by the record's mZone; a null record gives an empty string instead of
// being dereferenced.
std::string UISystemExploreZoneIntro::NameText() const {
  const DataStructure::ExploreZoneInfo* zone = LocalExplore::currentZone();
  return zone ? ZoneNameText(zone->mZone) : std::string();
}

std::string UISystemExploreZoneIntro::LevelText() const { return CurrentZoneLevelText<LocalExplore>(); }
