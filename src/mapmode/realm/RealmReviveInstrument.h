#pragma once
// RealmReviveInstrument: the revive spring at the centre of a revive zone. Walking in
// while the run explores opens the revive-ally screen; once that screen's revive is
// answered, the party's walkers are rebuilt and the spring plays its effect and goes, so
// it serves once per visit. Main thread only.

#include "mapmode/MapSpring.h"
#include "mapmode/realm/RealmMapObject.h"

class RealmReviveInstrument : public MapSpring<RealmMapObject> {
 public:
  static constexpr const char* kReviveAllyScreen = "UISystemRealmReviveAlly";
  static constexpr const char* kReviveAllyScene = "RealmReviveAlly";

  static void Register();

 protected:
  void OnPartyEnter() override;
};
