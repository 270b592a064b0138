/*
 * Feeds the shared marker screen with Realm data: zone descriptors, walker and state from
 * RealmMode, zone records and progress from LocalRealm, boss rows from RealmEncounterTable. Each
 * override looks its answer up afresh and stores nothing.
 */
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

const RealmZoneInfo* UISystemRealmMarkers::ZoneInfo(int32_t zoneId) const {
  // The base class passes 32-bit ids, while the mode keys its zones by 16 bits; an id must fit
  // that range or the cast changes it.
  return RealmMode::GetZone(static_cast<int16_t>(zoneId));
}

std::optional<UISystemMapMarkers::PreviewRecord> UISystemRealmMarkers::ZoneRecord(int32_t zoneId) const {
  return PreviewOf(LocalRealm::GetZoneInstance(zoneId));
}

bool UISystemRealmMarkers::BossUnlocked() const {
  const DataStructure::RealmSaveState& save = LocalRealm::saveState();
  // Reaching the requirement is enough: 5 of 5 opens the boss, 4 of 5 does not, and a requirement
  // of 0 is open from the start.
  return save.mCurrentZoneProgress >= save.mCurrentZoneRequirement;
}

std::shared_ptr<const RealmEncounterTable::Data> UISystemRealmMarkers::BossRow(int32_t kind) const {
  return RealmEncounterTable::Get(kind);
}

const Transform* UISystemRealmMarkers::PlayerTransform() const {
  const RealmAgent* player = RealmMode::player();
  return player ? &player->transform() : nullptr;
}

bool UISystemRealmMarkers::Exploring() const { return RealmMode::state() == RealmModeState::Explore; }

std::optional<UISystemMapMarkers::FacilityZone> UISystemRealmMarkers::CurrentFacilityZone() const {
  const DataStructure::RealmZoneInstance* zone = LocalRealm::currentZone();
  // Without a current zone there is no facility data to offer; otherwise the values are copied out
  // as they stand now.
  if (!zone) return std::nullopt;
  return FacilityZone{zone->mZoneLevel, zone->mTutorSkillKind, zone->mTutorUse, zone->mEnergyRefillUse};
}

const RealmZoneInfo* UISystemRealmMarkers::CurrentZoneInfo() const {
  return ZoneInfo(LocalRealm::saveState().mCurrentZone);
}
