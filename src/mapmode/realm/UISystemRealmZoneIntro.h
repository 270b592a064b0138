#pragma once
// UISystemRealmZoneIntro: the zone banner of the Realm map, a HUD screen of the base
// scene "RealmBase" (template "Prefabs/Realm/RealmZoneIntro"). When and how it shows is
// MapZoneIntro's; its texts come from the Realm cache: the save state's current zone and
// that zone's record. Main thread only.

#include <string>
#include <string_view>

#include "mapmode/MapZoneIntro.h"

class UISystemRealmZoneIntro : public MapZoneIntro {
 public:
  static constexpr std::string_view kTemplatePath = "Prefabs/Realm/RealmZoneIntro";
  static constexpr std::string_view kZoneNameKey = "realm_zone_name";
  static constexpr std::string_view kZoneLevelKey = "realm_zone_level";

  // The texts for the cache as it stands; the level is empty when the current zone has
  // no record.
  static std::string ZoneNameText();
  static std::string ZoneLevelText();

  static void Register();

 protected:
  std::string NameText() const override { return ZoneNameText(); }
  std::string LevelText() const override;
};
