#include "mapmode/realm/RealmZoneFacility.h"

#include "core/EventEnum.h"
#include "core/Events.h"
#include "mapmode/realm/UISystemRealmMarkers.h"
#include "net/ServerProxyManager.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "state/LocalRealm.h"
#include "tables/RealmTutorTable.h"
#include "ui/framework/UISystem.h"

void RealmZoneFacility::Register() { ComponentRegistry::Register<RealmZoneFacility>("RealmZoneFacility"); }

void RealmZoneFacility::Awake() {
  RealmMapObject::Awake();
  Events::Subscribe(EventEnum::UISystemEnd, this, &RealmZoneFacility::HandleScreenEnd);
  ServerProxyManager::worldServerProxy().Subscribe(PlayerMessage::RealmRest, this, &RealmZoneFacility::HandleRest);
  if (UISystemRealmMarkers* markers = Markers()) AdoptPointer(markers->AddFacilityPointer(gameObject()));
}

void RealmZoneFacility::OnPartyEnter() {
  if (UISystemRealmMarkers* markers = Markers()) (void)markers->AddFacilityMarker(gameObject());
  RaiseTriggerEnter();
}

void RealmZoneFacility::RefreshMarker() {
  if (UISystemRealmMarkers* markers = Markers()) markers->RefreshFacility();
}

void RealmZoneFacility::HandleScreenEnd(UISystem* screen) {
  if (!screen) return;
  const auto type = ComponentRegistry::FindFor(*screen);
  if (!type || type->name() != kTutorScreen) return;
  const DataStructure::RealmZoneInstance* zone = LocalRealm::currentZone();
  const auto tutor = zone ? RealmTutorTable::Get(zone->mTutorSkillKind) : nullptr;
  if (tutor && zone->mTutorUse >= tutor->mMaxUse) RefreshMarker();
}

void RealmZoneFacility::HandleRest(NetReader& reader) {
  (void)reader;
  const DataStructure::RealmZoneInstance* zone = LocalRealm::currentZone();
  if (zone && zone->mEnergyRefillUse > 0) RefreshMarker();
}
