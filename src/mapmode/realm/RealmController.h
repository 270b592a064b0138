#pragma once
// RealmController: touch control and auto-run on the Realm map's player walker (see
// MapController), answering from the Realm mode (its state and zone) and the Realm cache
// (the current zone's cleared flag, progress and requirement, the encounters). The
// auto-run state is RealmController::enableAuto, pauseAuto, mAutoRunToSetLocation,
// mTargetPortalPosition and mAutoPathStale; SetTargetRoutingTowards heads for a portal
// or the facility. Registered as "RealmController".

#include <cstdint>
#include <optional>

#include "mapmode/MapController.h"

class RealmZone;

class RealmController : public MapController, public MapAutoRunState<RealmController> {
 public:
  static void Register();

 protected:
  MapAutoRun autoRun() const override { return autoRunState(); }
  RealmModeState modeState() const override;
  MapZone* zone() const override;
  bool zoneCleared() const override;
  int32_t zoneProgress() const override;
  int32_t zoneRequirement() const override;
  std::optional<Encounter> EncounterInRoom(int32_t roomIndex) const override;
  std::optional<Encounter> EncounterById(int32_t encounterId) const override;
  void SendObtainableTrigger(int32_t encounterId) const override;
  // The Realm's obtainable picker closed after a confirmed choice: the paused run goes on.
  bool ConfirmedObtainableChoice(UISystem* screen) const override;

  // The running mode's zone.
  virtual RealmZone* realmZone() const;
};
