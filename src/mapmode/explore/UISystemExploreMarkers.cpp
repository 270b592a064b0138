#include "mapmode/explore/UISystemExploreMarkers.h"

#include "platform/ComponentRegistry.h"
#include "state/LocalExplore.h"
#include "tables/ExploreEnemyTable.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"

void UISystemExploreMarkers::Register() {
  auto r = ComponentRegistry::Register<UISystemExploreMarkers>("UISystemExploreMarkers");
  AddMarkerProperties(r);
}

// The run's walker, state and zone descriptors come with ExploreMode.
const RealmZoneInfo* UISystemExploreMarkers::ZoneInfo(int32_t zoneId) const {
  (void)zoneId;
  return nullptr;
}

const Transform* UISystemExploreMarkers::PlayerTransform() const { return nullptr; }

bool UISystemExploreMarkers::Exploring() const { return false; }

std::optional<UISystemMapMarkers::FacilityZone> UISystemExploreMarkers::CurrentFacilityZone() const {
  return RunFacilityZone(LocalExplore::currentZone());
}

const RealmZoneInfo* UISystemExploreMarkers::CurrentZoneInfo() const {
  return ZoneInfo(LocalExplore::saveData().mZoneId);
}

std::optional<UISystemMapMarkers::PreviewRecord> UISystemExploreMarkers::ZoneRecord(int32_t zoneId) const {
  return PreviewOf(LocalExplore::GetZoneInfo(zoneId));
}

bool UISystemExploreMarkers::BossUnlocked() const { return LocalExplore::IsBossUnlocked(); }

std::shared_ptr<const RealmEncounterTable::Data> UISystemExploreMarkers::BossRow(int32_t kind) const {
  return ExploreEnemyTable::Get(kind);
}
