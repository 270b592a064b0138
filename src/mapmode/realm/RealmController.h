#pragma once
// RealmController: touch control and auto-run on the Realm map's player walker (see
// MapController), answering from the Realm mode (its state and zone) and the Realm cache
// (the current zone's cleared flag, progress and requirement, the encounters). The
// auto-run state is RealmController::enableAuto, pauseAuto, mAutoRunToSetLocation,
// mTargetPortalPosition and mAutoPathStale; SetTargetRoutingTowards heads for a portal
// or the facility. Registered as "RealmController".

#include <cstdint>
#include <optional>

#include "mapmode/MapRunController.h"

class LocalRealm;
class RealmController;
class RealmEncounter;
class RealmMode;
class RealmZone;

extern template class MapRunController<RealmController, RealmMode, RealmZone, RealmEncounter, LocalRealm>;

class RealmController : public MapRunController<RealmController, RealmMode, RealmZone, RealmEncounter, LocalRealm> {
 public:
  static void Register();

 protected:
  void SendObtainableTrigger(int32_t encounterId) const override;
  // The Realm's obtainable picker closed after a confirmed choice: the paused run goes on.
  bool ConfirmedObtainableChoice(UISystem* screen) const override;
};
