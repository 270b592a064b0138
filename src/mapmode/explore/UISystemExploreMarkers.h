#pragma once
// UISystemExploreMarkers: the Explore map's markers and edge pointers, a screen of the
// base scene "ExploreBase" (template "Prefabs/Explore/ExploreMarkers", under "MapUI").
// Over the shared place markers, pointers and facility menu it shows the boss's marker
// (open once no ordinary enemy of the zone is left idle, with the boss team of
// ExploreEnemyTable at the encounter's level), a defeated enemy's chest marker, the large
// treasure's marker, and the door's marker, whose description gives the level of the
// zone behind it from that zone's record of LocalExplore, else its descriptor, coloured
// against the party's level, with a cage zone's note. The player walker, the run's state
// and the zone descriptors come from ExploreMode. Everything goes when the zone is
// rebuilt (RealmZoneResetStart). Main thread only.
//
// The map objects add: AddBossMarker(anchor, ExploreEnemyInfo, callback),
// AddTreasureMarker(anchor, ExploreEnemyInfo, callback), AddLargeTreasureMarker,
// AddPortalMarker(anchor, zoneA, zoneB, locked, callback), AddFacilityMarker, the
// pointers (AddBossPointer, AddPortalPointer, AddFacilityPointer) and Remove.

#include <cstdint>
#include <memory>
#include <string_view>

#include "mapmode/MapRunMarkers.h"

class ExploreMode;
class LocalExplore;

extern template class MapRunMarkers<ExploreMode, LocalExplore>;

class UISystemExploreMarkers : public MapRunMarkers<ExploreMode, LocalExplore> {
 public:
  static constexpr std::string_view kTemplatePath = "Prefabs/Explore/ExploreMarkers";

  // ExploreMode's descriptor of the save data's zone (the reset's maximum level).
  const RealmZoneInfo* CurrentZoneInfo() const override;

  static void Register();

 protected:
  // The boss's team from ExploreEnemyTable.
  std::shared_ptr<const RealmEncounterTable::Data> BossRow(int32_t kind) const override;
};
