#pragma once
// RealmModeState: where a map-mode run stands. The Realm, the Maze and Explore use the
// same values; a change is raised on the bus as RealmStateChange with the new value.

#include <cstdint>

enum class RealmModeState : int32_t {
  Undefined = 0,   // no run is being played
  Explore = 1,     // the party walks the map; touch control is live
  PreCombat = 2,   // a battle was asked for; waiting for the battle to start
  Combat = 3,      // the battle scene is loaded and fighting
  Transition = 4,  // back from a battle, until the map is live again
};
