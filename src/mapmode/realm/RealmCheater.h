#pragma once
// RealmCheater: developer actions on a Realm run, sent as the developer cheat request
// (message 1044). They exist only in developer builds (GAME_DEVELOPER_BUILD); a player's
// build has neither the request nor these operations' bodies, and nothing calls them.

#include <cstdint>

class RealmCheater {
 public:
  // Recruits the last run hero (in list order) not yet recruited that waits in the
  // zone (option 0); nothing when none waits there.
  static void RecruitPawnOnZone(int16_t zoneId);
  // Moves the party into the zone from the zone before it on the shortest route from
  // the party's zone (option 1); nothing when the zone cannot be reached.
  static void TeleportToZone(int16_t zoneId);
};
