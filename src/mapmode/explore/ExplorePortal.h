#pragma once
// ExplorePortal: the door on a connected side of an Explore zone (see MapRunPortal).
// Explore numbers zones by their map zone id. The way to the next zone is opened (the
// zone was reached before), unlocked (the party stands in the furthest zone reached and
// none of its enemies is left idle) or locked, as LocalExplore's door state says. A tap
// on an opened door's marker sends the zone-enter request (ExploreZoneEnter, input
// blocked until the reply) every time. An unlocked door costs one of the save data's
// door entries: while entries are left it asks first ("explore_entry_door_confirm" with
// the entries left; OK sends, unless the door has gone with its zone meanwhile),
// otherwise it says "explore_entry_door_not_enough". A locked door says
// "explore_portal_locked". The zone change is the run's handling of the reply. Main
// thread only.

#include "mapmode/MapPortal.h"
#include "mapmode/explore/ExploreMapObject.h"
#include "state/LocalExplore.h"

class ExplorePortal : public MapRunPortal<ExploreMapObject, LocalExplore> {
 public:
  static constexpr const char* kConfirmTextKey = "explore_entry_door_confirm";
  static constexpr const char* kNoEntryTextKey = "explore_entry_door_not_enough";

  static void Register();

 protected:
  void OnOpenPortalTapped(ExploreDoorState state) override;

 private:
  void Enter() const;
};
