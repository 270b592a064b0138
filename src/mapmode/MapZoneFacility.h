#pragma once
// MapZoneFacility: the camp of a cleared zone, shared by the map modes over each mode's
// map-object base. Its edge pointer shows from the start (a tap sends auto-run there);
// walking in shows the facility's menu on the mode's markers screen (rest, tutor, level
// up, reset). The menu is refreshed after a rest reply once the zone's rest is used, and
// when the tutor screen closes with the zone's lessons used up; both read the zone's
// record as the markers screen knows it. Like every map object it goes with the zone's
// rebuild, and its pointer with it. Main thread only.

#include <optional>

#include "core/EventEnum.h"
#include "core/Events.h"
#include "mapmode/UISystemMapMarkers.h"
#include "net/NetReader.h"
#include "net/ServerProxyManager.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "tables/RealmTutorTable.h"
#include "ui/framework/UISystem.h"

template <class ModeObject>
class MapZoneFacility : public ModeObject {
 public:
  // The shared tutor screen's registered name.
  static constexpr const char* kTutorScreen = "UISystemRealmTutor";

  // The rest reply (its body is not read): the menu loses its rest once the zone's
  // record counts one.
  void HandleRest(NetReader& reader) {
    (void)reader;
    UISystemMapMarkers* markers = this->MarkersScreen();
    if (!markers) return;
    const std::optional<UISystemMapMarkers::FacilityZone> zone = markers->CurrentFacilityZone();
    if (zone && zone->energyRefillUse > 0) markers->RefreshFacility();
  }

 protected:
  void Awake() override {
    ModeObject::Awake();
    Events::Subscribe(EventEnum::UISystemEnd, this, &MapZoneFacility::HandleScreenEnd);
    ServerProxyManager::worldServerProxy().Subscribe(PlayerMessage::RealmRest, this, &MapZoneFacility::HandleRest);
    if (UISystemMapMarkers* markers = this->MarkersScreen())
      this->AdoptPointer(markers->AddFacilityPointer(this->gameObject()));
  }

  void OnPartyEnter() override {
    if (UISystemMapMarkers* markers = this->MarkersScreen()) (void)markers->AddFacilityMarker(this->gameObject());
    ModeObject::RaiseTriggerEnter();
  }

 private:
  void HandleScreenEnd(UISystem* screen) {
    if (!screen) return;
    const auto type = ComponentRegistry::FindFor(*screen);
    if (!type || type->name() != kTutorScreen) return;
    UISystemMapMarkers* markers = this->MarkersScreen();
    if (!markers) return;
    const std::optional<UISystemMapMarkers::FacilityZone> zone = markers->CurrentFacilityZone();
    const auto tutor = zone ? RealmTutorTable::Get(zone->tutorSkillKind) : nullptr;
    if (tutor && zone->tutorUse >= tutor->mMaxUse) markers->RefreshFacility();
  }
};
