#pragma once
// MapPortal: the gate on a connected side of a zone, leading to the neighbouring zone,
// over a mode's map object (Base). Its gate effect shows while the way is open; walking
// in shows its HUD marker (the zone behind it, locked or not) and stops the party; once
// the current zone is cleared its edge pointer shows, and a tap on that sends auto-run
// there. A portal the mode made without a next zone is inert. The mode's portal says
// when the way is locked, what a tap on the marker does and how zones are numbered.
// Main thread only.

#include <cstdint>

#include "core/EventEnum.h"
#include "core/Events.h"
#include "mapmode/RealmModeState.h"
#include "mapmode/UISystemMapMarkers.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"

template <class Base>
class MapPortal : public Base {
 public:
  static constexpr const char* kEffectPath = "Gate/Gate/E_Realm_Portal";

  // The way to the next zone is closed.
  virtual bool isLocked() const = 0;
  // The marker's button.
  virtual void OnPortalTapped() = 0;
  // The gate effect shows when open; the pointer shows once the zone is cleared.
  void RefreshAvailability() {
    if (GameObject* effect = mEffectGo.Get()) effect->SetActive(!isLocked());
    if (!ZoneCleared() || this->pointerShown()) return;
    if (UISystemMapMarkers* markers = this->MarkersScreen())
      this->AdoptPointer(markers->AddPortalPointer(this->gameObject()));
  }
  bool setUp() const { return mSetUp; }

 protected:
  void Awake() override {
    Base::Awake();
    Events::Subscribe(EventEnum::RealmStateChange, this, &MapPortal::HandleStateChange);
  }
  // Binds the gate effect once the next zone is known and refreshes the availability.
  void BindNextZone() {
    mEffectGo = Ref<GameObject>(this->gameObject().Find(kEffectPath));
    mSetUp = true;
    RefreshAvailability();
  }
  void OnPartyEnter() override {
    if (!mSetUp) return;
    if (UISystemMapMarkers* markers = this->MarkersScreen())
      (void)markers->AddPortalMarker(this->gameObject(), CurrentZone(), NextZone(), isLocked(),
                                     [self = Ref<MapPortal>(this)] {
                                       if (MapPortal* portal = self.Get()) portal->OnPortalTapped();
                                     });
    Base::RaiseTriggerEnter();
  }
  // The current zone is cleared (its facility unlocked).
  virtual bool ZoneCleared() const = 0;
  // The zones on the two sides, as the markers screen numbers them.
  virtual int32_t CurrentZone() const = 0;
  virtual int32_t NextZone() const = 0;

 private:
  void HandleStateChange(RealmModeState state) {
    // Back to exploring a zone just cleared: gates open and the pointer shows.
    if (mSetUp && state == RealmModeState::Explore && ZoneCleared()) RefreshAvailability();
  }

  Ref<GameObject> mEffectGo;
  bool mSetUp = false;
};
