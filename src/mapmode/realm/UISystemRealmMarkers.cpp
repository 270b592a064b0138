#include "mapmode/realm/UISystemRealmMarkers.h"

#include <utility>

#include "mapmode/RealmModeState.h"
#include "mapmode/RealmZoneInfo.h"
#include "mapmode/realm/RealmAgent.h"
#include "mapmode/realm/RealmMode.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "state/LocalRealm.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"

void UISystemRealmMarkers::Register() {
  using S = UISystemRealmMarkers;
  auto r = ComponentRegistry::Register<S>("UISystemRealmMarkers");
  AddMarkerProperties(r);
}

const RealmZoneInfo* UISystemRealmMarkers::ZoneInfo(int16_t zoneId) const { return RealmMode::GetZone(zoneId); }

const Transform* UISystemRealmMarkers::PlayerTransform() const {
  const RealmAgent* player = RealmMode::player();
  return player ? &player->transform() : nullptr;
}

bool UISystemRealmMarkers::Exploring() const { return RealmMode::state() == RealmModeState::Explore; }

std::optional<UISystemMapMarkers::FacilityZone> UISystemRealmMarkers::CurrentFacilityZone() const {
  const DataStructure::RealmZoneInstance* zone = LocalRealm::currentZone();
  if (!zone) return std::nullopt;
  return FacilityZone{zone->mZoneLevel, zone->mTutorSkillKind, zone->mTutorUse, zone->mEnergyRefillUse};
}

const RealmZoneInfo* UISystemRealmMarkers::CurrentZoneInfo() const {
  return ZoneInfo(LocalRealm::saveState().mCurrentZone);
}

// ---- Adding markers ------------------------------------------------------------------

UISystemRealmMarkers::BossMarker* UISystemRealmMarkers::AddBossMarker(
    GameObject& anchor, const DataStructure::RealmEncounterInstance& encounter, ButtonCallback callback) {
  return AddMarker<BossMarker>("BossTemplate", anchor, encounter, std::move(callback));
}

UISystemMapMarkers::TreasureMarker* UISystemRealmMarkers::AddTreasureMarker(
    GameObject& anchor, const DataStructure::RealmEncounterInstance& encounter, ButtonCallback callback) {
  (void)encounter;
  return UISystemMapMarkers::AddTreasureMarker(anchor, std::move(callback));
}

UISystemRealmMarkers::BossMarker::BossMarker(UISystemMapMarkers& owner, GameObject& root, GameObject& anchor,
                                             const DataStructure::RealmEncounterInstance& encounter,
                                             ButtonCallback callback)
    : UISystemMapMarkers::BossMarker(owner, root, anchor, encounter.mKind, encounter.mLevel, std::move(callback)) {}

bool UISystemRealmMarkers::BossMarker::Unlocked() const {
  const DataStructure::RealmSaveState& save = LocalRealm::saveState();
  return save.mCurrentZoneProgress >= save.mCurrentZoneRequirement;
}

std::shared_ptr<const RealmEncounterTable::Data> UISystemRealmMarkers::BossMarker::Row(int32_t kind) const {
  return RealmEncounterTable::Get(kind);
}

// ---- Portal preview ------------------------------------------------------------------

namespace {

std::optional<UISystemMapMarkers::PreviewRecord> RecordOf(int32_t zoneB) {
  const DataStructure::RealmZoneInstance* instance = LocalRealm::GetZoneInstance(zoneB);
  if (!instance) return std::nullopt;
  return UISystemMapMarkers::PreviewRecord{instance->mZoneLevel, instance->mFacilityUnlocked};
}

}  // namespace

int16_t UISystemRealmMarkers::PreviewLevel(int32_t zoneB) const {
  return ZonePreviewLevel(ZoneInfo(static_cast<int16_t>(zoneB)), RecordOf(zoneB));
}

std::string UISystemRealmMarkers::PortalDescription(int32_t zoneB) const {
  return ZonePreview(ZoneInfo(static_cast<int16_t>(zoneB)), RecordOf(zoneB), LocalRealm::saveState().mLevel);
}
