#pragma once
// ExploreController: touch control and auto-run on the Explore map's player walker (see
// MapController). Auto-run walks to the standing enemy of a room it enters, otherwise from
// standing enemy to standing enemy in room order, then to the boss once it unlocks. In a
// cleared zone it collects the treasure of the room it stands in and switches itself
// off, unless a door or the facility was tapped as its goal. A touched trigger stops the
// walker and pauses auto-run, except a locked boss's (auto-run walks on) and a treasure's
// while auto-running (its skill choice opens). The auto-run state is
// ExploreController::enableAuto, pauseAuto, ...; SetTargetRoutingTowards heads for a door
// or the facility. Registered as "ExploreController".

#include <cstdint>
#include <optional>

#include "mapmode/MapRunController.h"

class ExploreController;
class ExploreEncounter;
class ExploreMode;
class ExploreZone;
class LocalExplore;

extern template class MapRunController<ExploreController, ExploreMode, ExploreZone, ExploreEncounter, LocalExplore>;

class ExploreController
    : public MapRunController<ExploreController, ExploreMode, ExploreZone, ExploreEncounter, LocalExplore> {
 public:
  static void Register();

 protected:
  // A treasure touched while auto-running opens its skill choice on the client: nothing
  // is asked of the server.
  void SendObtainableTrigger(int32_t encounterId) const override;
  // The Explore obtainable picker closed after a confirmed choice.
  bool ConfirmedObtainableChoice(UISystem* screen) const override;
  // The destination (MapController's ResetAutoPath) and the touched triggers
  // (KeepsRunningOnTrigger) are the shared ones.
};
