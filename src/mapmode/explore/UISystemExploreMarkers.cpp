/*
 * Ties the shared markers to Explore's data: the zone descriptor is found by the save's zone id
 * and the boss row by its kind.
 */
#include "mapmode/explore/UISystemExploreMarkers.h"

#include "mapmode/explore/ExploreAgent.h"
#include "mapmode/explore/ExploreMode.h"
#include "platform/ComponentRegistry.h"
#include "state/LocalExplore.h"
#include "tables/ExploreEnemyTable.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"

// Matches the header's extern template declaration: the shared members are compiled here once, and
// without this line they would fail to link.
template class MapRunMarkers<ExploreMode, LocalExplore>;

void UISystemExploreMarkers::Register() {
  auto r = ComponentRegistry::Register<UISystemExploreMarkers>("UISystemExploreMarkers");
  AddMarkerProperties(r);
}

const RealmZoneInfo* UISystemExploreMarkers::CurrentZoneInfo() const {
  return ZoneInfo(LocalExplore::saveData().mZoneId);
}

std::shared_ptr<const RealmEncounterTable::Data> UISystemExploreMarkers::BossRow(int32_t kind) const {
  return ExploreEnemyTable::Get(kind);
}
