#pragma once
// MapRunController: what a map mode's touch control (MapController) asks of the mode,
// answered from the mode's run (Mode: its state and zone), its zone (Zone: the encounter
// of a room), its encounter class (EncounterOf: the cache's record of an id) and its
// cache (Cache: the current zone's record, the zone's progress). The auto-run state is
// Self's (MapAutoRunState<Self>). Each mode's controller derives from its instantiation
// and keeps its own destination and trigger rules; the mode's .cpp instantiates it
// explicitly (`template class MapRunController<...>;`) and its header declares it extern,
// so that only that .cpp needs the mode's definitions. Main thread only.

#include <cstdint>
#include <optional>

#include "mapmode/MapController.h"

template <class Self, class Mode, class Zone, class EncounterOf, class Cache>
class MapRunController : public MapController, public MapAutoRunState<Self> {
 protected:
  MapAutoRun autoRun() const override { return MapAutoRunState<Self>::autoRunState(); }
  RealmModeState modeState() const override;
  // The running mode's zone (realmZone()).
  MapZone* zone() const override;
  // The cache's current zone record has its facility unlocked.
  bool zoneCleared() const override;
  // The cache's defeated ordinary enemies of the zone against all of them, where the
  // cache counts them; else the save state's zone progress and requirement.
  int32_t zoneProgress() const override { return ZoneCount(false); }
  int32_t zoneRequirement() const override { return ZoneCount(true); }
  std::optional<Encounter> EncounterInRoom(int32_t roomIndex) const override;
  std::optional<Encounter> EncounterById(int32_t encounterId) const override;

  // The running mode's zone; null while none is built.
  virtual Zone* realmZone() const;

 private:
  // The zone's progress, or with total its requirement.
  static int32_t ZoneCount(bool total);
  template <class Record>
  static std::optional<Encounter> Summary(const Record* record) {
    if (!record) return std::nullopt;
    return Encounter{record->mType, record->mState};
  }
};

template <class Self, class Mode, class Zone, class EncounterOf, class Cache>
RealmModeState MapRunController<Self, Mode, Zone, EncounterOf, Cache>::modeState() const {
  return Mode::state();
}

template <class Self, class Mode, class Zone, class EncounterOf, class Cache>
Zone* MapRunController<Self, Mode, Zone, EncounterOf, Cache>::realmZone() const {
  return Mode::realmZone();
}

template <class Self, class Mode, class Zone, class EncounterOf, class Cache>
MapZone* MapRunController<Self, Mode, Zone, EncounterOf, Cache>::zone() const {
  return realmZone();
}

template <class Self, class Mode, class Zone, class EncounterOf, class Cache>
bool MapRunController<Self, Mode, Zone, EncounterOf, Cache>::zoneCleared() const {
  const auto* current = Cache::currentZone();
  return current && current->mFacilityUnlocked;
}

template <class Self, class Mode, class Zone, class EncounterOf, class Cache>
int32_t MapRunController<Self, Mode, Zone, EncounterOf, Cache>::ZoneCount(bool total) {
  if constexpr (requires { Cache::GetCurrentEnemys(total); }) {
    return Cache::GetCurrentEnemys(total);
  } else {
    const auto& save = Cache::saveState();
    return total ? save.mCurrentZoneRequirement : save.mCurrentZoneProgress;
  }
}

template <class Self, class Mode, class Zone, class EncounterOf, class Cache>
std::optional<MapController::Encounter> MapRunController<Self, Mode, Zone, EncounterOf, Cache>::EncounterInRoom(
    int32_t roomIndex) const {
  const Zone* map = realmZone();
  return map ? Summary(map->GetEncounterByRoomIndex(roomIndex)) : std::nullopt;
}

template <class Self, class Mode, class Zone, class EncounterOf, class Cache>
std::optional<MapController::Encounter> MapRunController<Self, Mode, Zone, EncounterOf, Cache>::EncounterById(
    int32_t encounterId) const {
  return Summary(EncounterOf::CachedRecord(encounterId));
}
