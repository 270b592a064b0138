#pragma once
// MapCheater: developer actions on a map-mode run, sent as the developer cheat request
// (message 1044) and called by the developer buttons of the mode's season map: recruit
// the run hero waiting in a zone (option 0), and move the party into a zone from the zone
// before it on the shortest route from the party's zone (option 1). The modes differ only
// in the party's zone and the route: a mode's cheater derives as
//   class MazeCheater : public MapCheater<MazeCheater, MazeMode> { static int16_t PartyZone(); };
// They act only in developer builds (GAME_DEVELOPER_BUILD): a player's build binds no
// developer button and its requests do nothing. Main thread only.

#include <cstdint>
#include <vector>

namespace MapCheat {
// Recruits the last run hero (in list order) not yet recruited that waits in the zone;
// nothing when none waits there.
void RecruitPawnOnZone(int16_t zoneId);
// Moves the party along a route from its zone that ends in the zone, entering from the
// zone before it; nothing (logged) when the route does not reach the zone.
void TeleportAlong(const std::vector<int16_t>& route, int16_t zoneId);
}  // namespace MapCheat

template <class Self, class Mode>
class MapCheater {
 public:
  static void RecruitPawnOnZone(int16_t zoneId) { MapCheat::RecruitPawnOnZone(zoneId); }
  static void TeleportToZone(int16_t zoneId) {
    std::vector<int16_t> route;
    Mode::GenerateShortestRoute(Self::PartyZone(), zoneId, route);
    MapCheat::TeleportAlong(route, zoneId);
  }
};
