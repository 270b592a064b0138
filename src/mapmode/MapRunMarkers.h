#pragma once
// MapRunMarkers: the map markers of a map run (Maze, Explore) over its run mode and its
// cache: the player walker and the run's state come from the mode (MapRunMode), a zone's
// descriptor from the mode's zone list, its record and the boss's lock from the cache
// (LocalMapMode), and the facility reads the cache's current zone. Each mode's screen
// derives from its instantiation, which its .cpp makes explicitly
// (`template class MapRunMarkers<Mode, Local>;`) and its header declares extern, so
// that only that .cpp needs the mode's and cache's definitions. Main thread only.

#include <cstdint>
#include <optional>

#include "mapmode/RealmModeState.h"
#include "mapmode/UISystemMapMarkers.h"

template <class Mode, class Local>
class MapRunMarkers : public UISystemMapMarkers {
 public:
  // The cache's current zone record. A run's camp offers no tutor: the tutor screen
  // teaches the Realm run's recruited heroes and asks the Realm for the lesson, so from
  // a run's camp it would show and teach another run's heroes.
  std::optional<FacilityZone> CurrentFacilityZone() const override;

 protected:
  // The mode's descriptor of the zone; null when it has none.
  const RealmZoneInfo* ZoneInfo(int32_t zoneId) const override;
  // The cache's record of the zone.
  std::optional<PreviewRecord> ZoneRecord(int32_t zoneId) const override;
  // Open once no ordinary enemy of the current zone is left idle.
  bool BossUnlocked() const override;
  const Transform* PlayerTransform() const override;
  bool Exploring() const override;
};

template <class Mode, class Local>
std::optional<UISystemMapMarkers::FacilityZone> MapRunMarkers<Mode, Local>::CurrentFacilityZone() const {
  const auto* zone = Local::currentZone();
  if (!zone) return std::nullopt;
  return FacilityZone{zone->mZoneLevel, 0, 0, zone->mEnergyRefillUse};
}

template <class Mode, class Local>
const RealmZoneInfo* MapRunMarkers<Mode, Local>::ZoneInfo(int32_t zoneId) const {
  return Mode::GetZone(zoneId);
}

template <class Mode, class Local>
std::optional<UISystemMapMarkers::PreviewRecord> MapRunMarkers<Mode, Local>::ZoneRecord(int32_t zoneId) const {
  return PreviewOf(Local::GetZoneInfo(zoneId));
}

template <class Mode, class Local>
bool MapRunMarkers<Mode, Local>::BossUnlocked() const {
  return Local::IsBossUnlocked();
}

template <class Mode, class Local>
const Transform* MapRunMarkers<Mode, Local>::PlayerTransform() const {
  const auto* player = Mode::player();
  return player ? &player->transform() : nullptr;
}

template <class Mode, class Local>
bool MapRunMarkers<Mode, Local>::Exploring() const {
  return Mode::state() == RealmModeState::Explore;
}
