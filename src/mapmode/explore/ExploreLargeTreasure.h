#pragma once
// ExploreLargeTreasure: the large treasure at the centre of a treasure zone still at its
// base level, the Explore run's one chest (see MapTreasure). A tap on its marker sends the
// map-mode RealmOpenTreasure (no input block). The reply opens the chest when it is a
// success: an empty body (what the server sends for an opened chest) or a leading i32
// of 0. A leading code other than 0, or a body too short to hold one, is the server
// refusing: the chest stays closed with its marker, so the player can try again, and a
// notice ("explore_treasure_refused") says so. There is no loot popup: the rewards
// arrive with the server's data messages. Main thread only.

#include "mapmode/MapChest.h"
#include "mapmode/explore/ExploreMapObject.h"

class NetReader;

class ExploreLargeTreasure : public MapTreasure<ExploreMapObject> {
 public:
  static constexpr const char* kRefusedTextKey = "explore_treasure_refused";

  void HandleRealmOpenTreasure(NetReader& reader) override;
  // Whether the reply body says the chest was opened.
  static bool Opened(NetReader& reader);

  static void Register();
};
