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
#include "core/Localization.h"
#include "mapmode/RealmModeState.h"
#include "mapmode/RealmZoneInfo.h"
#include "mapmode/UISystemMapMarkers.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "state/LocalMapMode.h"
#include "ui/framework/UISystemPopupBox.h"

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

// MapRunPortal: the door of a map run (Maze, Explore) over a mode's map object (Base)
// and its cache (Local): the way to the next zone is locked, unlocked or opened as the
// cache's door state says; the current zone is cleared once its record's facility is
// unlocked; the zones are numbered as the cache's save data numbers them. A tap on a
// locked way's marker says so ("explore_portal_locked"); the mode's door says what a tap
// on an open one does. Main thread only.
template <class Base, class Local>
class MapRunPortal : public MapPortal<Base> {
 public:
  static constexpr const char* kLockedTextKey = "explore_portal_locked";

  // Binds the portal to the neighbouring zone and refreshes its availability.
  void Setup(const RealmZoneInfo& nextZone) {
    mNextZoneId = nextZone.mZoneId;
    this->BindNextZone();
  }
  // The door state of the way to the next zone.
  ExploreDoorState doorState() const { return Local::GetDoorState(NextZone()); }
  bool isLocked() const override { return doorState() == ExploreDoorState::Locked; }
  void OnPortalTapped() override {
    if (!this->setUp()) return;
    const ExploreDoorState state = doorState();
    if (state == ExploreDoorState::Locked) {
      ShowNotice(kLockedTextKey);
      return;
    }
    OnOpenPortalTapped(state);
  }

 protected:
  // A tap on the marker of a way that is not locked.
  virtual void OnOpenPortalTapped(ExploreDoorState state) = 0;
  bool ZoneCleared() const override {
    const auto* zone = Local::currentZone();
    return zone && zone->mFacilityUnlocked;
  }
  int32_t CurrentZone() const override { return Local::saveData().mZoneId; }
  int32_t NextZone() const override { return mNextZoneId; }
  // The next zone's map zone id.
  int32_t nextZoneId() const { return mNextZoneId; }
  // A notice with OK only.
  static void ShowNotice(const char* textKey) {
    if (UISystemPopupBox* box = UISystemPopupBox::Show(Localization::Get(textKey))) box->SetButtonLayout(1);
  }

 private:
  int32_t mNextZoneId = 0;
};
