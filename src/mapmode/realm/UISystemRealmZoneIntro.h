#pragma once
// UISystemRealmZoneIntro: the zone banner of the Realm map, a HUD screen of the base
// scene "RealmBase" (template "Prefabs/Realm/RealmZoneIntro"). It names the zone the
// party stands in and its level, and plays its entrance each time the party is back on
// a live map: at the end of the mode's start-up (RealmModeStart), after a zone rebuild
// (RealmZoneResetFinish, with the texts read again) and on the return to Explore after a
// battle. It hides as soon as a battle is being prepared (PreCombat). The texts come
// from the Realm cache: the save state's current zone and that zone's record. Main
// thread only.

#include <string>
#include <string_view>

#include "mapmode/RealmModeState.h"
#include "ui/framework/UISystem.h"

class UISystemRealmZoneIntro : public UISystem {
 public:
  static constexpr std::string_view kTemplatePath = "Prefabs/Realm/RealmZoneIntro";
  static constexpr std::string_view kZoneNameKey = "realm_zone_name";
  static constexpr std::string_view kZoneLevelKey = "realm_zone_level";

  // The texts for the cache as it stands; the level is empty when the current zone has
  // no record.
  static std::string ZoneNameText();
  static std::string ZoneLevelText();

  // Reads the zone's name and level into "ZoneName" and "ZoneLevel".
  void RefreshTexts();
  // Activates the banner and plays its entrance.
  void Play();

  static void Register();

 protected:
  void Init() override;
  void PostInit() override;

 private:
  void HandleStateChange(RealmModeState state);
  void HandleZoneResetFinish();
  void HandleModeStart();
};
