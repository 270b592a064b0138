#pragma once
// MapZoneIntro: the zone banner of a map mode's HUD, shared by the modes. It names the
// zone the party stands in and its level, and plays its entrance each time the party is
// back on a live map: at the end of the mode's start-up (RealmModeStart), after a zone
// rebuild (RealmZoneResetFinish, with the texts read again) and on the return to Explore
// after a battle. It hides as soon as a battle is being prepared (PreCombat); other
// states leave it as it is. Each mode's banner is a thin subclass that makes the two
// texts from its own cache. Main thread only.

#include <cstdint>
#include <string>

#include "mapmode/RealmModeState.h"
#include "ui/framework/UISystem.h"

class MapZoneIntro : public UISystem {
 public:
  // Reads the zone's name and level into "ZoneName" and "ZoneLevel".
  void RefreshTexts();
  // Activates the banner and plays its entrance.
  void Play();

 protected:
  void Init() override;
  void PostInit() override;

  // The two texts for the cache as it stands; empty for what the cache cannot tell.
  virtual std::string NameText() const = 0;
  virtual std::string LevelText() const = 0;

  // The name line for a zone number, "explore_zone_name".
  static std::string ZoneNameText(int32_t zoneNumber);
  // The level line "explore_zone_level" with the level of the cache's current zone
  // record; empty without a record.
  template <class Cache>
  static std::string CurrentZoneLevelText() {
    const auto* zone = Cache::currentZone();
    return zone ? ZoneLevelText(zone->mZoneLevel) : std::string();
  }
  static std::string ZoneLevelText(int32_t level);

 private:
  void HandleStateChange(RealmModeState state);
  void HandleZoneReset();
};
