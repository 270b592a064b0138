#include "mapmode/realm/UISystemRealmMarkers.h"

#include <utility>

#include "core/Localization.h"
#include "core/TextFormat.h"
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

// ---- Portal preview ------------------------------------------------------------------

int16_t UISystemRealmMarkers::PreviewLevel(int32_t zoneB) const {
  const RealmZoneInfo* info = ZoneInfo(static_cast<int16_t>(zoneB));
  if (info && (info->isReviveZone() || info->isTreasureZone())) return 0;
  if (const DataStructure::RealmZoneInstance* instance = LocalRealm::GetZoneInstance(zoneB))
    return instance->mZoneLevel;
  return info ? info->mBaseLevel : int16_t{0};
}

std::string UISystemRealmMarkers::PortalDescription(int32_t zoneB) const {
  const int16_t level = PreviewLevel(zoneB);
  std::string text = LevelPreview(level, LocalRealm::saveState().mLevel);
  // A cage zone not yet cleared at its base level: its portal says so.
  const RealmZoneInfo* info = ZoneInfo(static_cast<int16_t>(zoneB));
  if (info && info->isCageZone()) {
    const DataStructure::RealmZoneInstance* instance = LocalRealm::GetZoneInstance(zoneB);
    if (level == info->mBaseLevel && (!instance || !instance->mFacilityUnlocked))
      text = TextFormat::Format("{0} {1}", text, Localization::Get("realm_zone_cage"));
  }
  return text;
}
