/*
 * Fills the zone banner's two texts by formatting numbers from the Realm cache into localized
 * patterns, read afresh on each call.
 */
#include "mapmode/realm/UISystemRealmZoneIntro.h"

#include "core/Localization.h"
#include "core/TextFormat.h"
#include "platform/ComponentRegistry.h"
#include "platform/Log.h"
#include "state/LocalRealm.h"

void UISystemRealmZoneIntro::Register() {
  auto r = ComponentRegistry::Register<UISystemRealmZoneIntro>("UISystemRealmZoneIntro");
  UISystem::AddProperties(r);
}

std::string UISystemRealmZoneIntro::ZoneNameText() {
  // Needs only the saved zone number, so the name still shows when that zone has no record.
  return TextFormat::Format(Localization::Get(kZoneNameKey), LocalRealm::saveState().mCurrentZone);
}

std::string UISystemRealmZoneIntro::ZoneLevelText() {
  const DataStructure::RealmZoneInstance* zone = LocalRealm::currentZone();
  if (!zone) return {};
  return TextFormat::Format(Localization::Get(kZoneLevelKey), zone->mZoneLevel);
}

std::string UISystemRealmZoneIntro::LevelText() const {
  // Only this override logs the missing record; direct callers of ZoneLevelText get the empty text
  // silently.
  if (!LocalRealm::currentZone())
    Log::Warning("UISystemRealmZoneIntro: the current zone {0} has no record; its level is not shown.",
                 LocalRealm::saveState().mCurrentZone);
  return ZoneLevelText();
}
