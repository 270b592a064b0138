#include "mapmode/explore/UISystemExploreMarkers.h"

#include <utility>

#include "platform/ComponentRegistry.h"
#include "state/LocalExplore.h"
#include "state/LocalRealm.h"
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
  const DataStructure::ExploreZoneInfo* zone = LocalExplore::currentZone();
  if (!zone) return std::nullopt;
  return FacilityZone{zone->mZoneLevel, 0, 0, zone->mEnergyRefillUse};
}

const RealmZoneInfo* UISystemExploreMarkers::CurrentZoneInfo() const {
  return ZoneInfo(LocalExplore::saveData().mZoneId);
}

// ---- Adding markers ------------------------------------------------------------------

UISystemExploreMarkers::BossMarker::BossMarker(UISystemMapMarkers& owner, GameObject& root, GameObject& anchor,
                                               const DataStructure::ExploreEnemyInfo& encounter,
                                               ButtonCallback callback)
    : UISystemMapMarkers::BossMarker(owner, root, anchor, encounter.mKind, encounter.mLevel, std::move(callback)) {}

bool UISystemExploreMarkers::BossMarker::Unlocked() const { return LocalExplore::IsBossUnlocked(); }

std::shared_ptr<const RealmEncounterTable::Data> UISystemExploreMarkers::BossMarker::Row(int32_t kind) const {
  return ExploreEnemyTable::Get(kind);
}

UISystemExploreMarkers::BossMarker* UISystemExploreMarkers::AddBossMarker(
    GameObject& anchor, const DataStructure::ExploreEnemyInfo& encounter, ButtonCallback callback) {
  return AddMarker<BossMarker>("BossTemplate", anchor, encounter, std::move(callback));
}

UISystemMapMarkers::TreasureMarker* UISystemExploreMarkers::AddTreasureMarker(
    GameObject& anchor, const DataStructure::ExploreEnemyInfo& encounter, ButtonCallback callback) {
  (void)encounter;
  return UISystemMapMarkers::AddTreasureMarker(anchor, std::move(callback));
}

// ---- Door preview --------------------------------------------------------------------

namespace {

std::optional<UISystemMapMarkers::PreviewRecord> RecordOf(int32_t zoneB) {
  const DataStructure::ExploreZoneInfo* zone = LocalExplore::GetZoneInfo(zoneB);
  if (!zone) return std::nullopt;
  return UISystemMapMarkers::PreviewRecord{zone->mZoneLevel, zone->mFacilityUnlocked};
}

}  // namespace

int16_t UISystemExploreMarkers::PreviewLevel(int32_t zoneB) const {
  return ZonePreviewLevel(ZoneInfo(zoneB), RecordOf(zoneB));
}

std::string UISystemExploreMarkers::PortalDescription(int32_t zoneB) const {
  return ZonePreview(ZoneInfo(zoneB), RecordOf(zoneB), LocalRealm::saveState().mLevel);
}
