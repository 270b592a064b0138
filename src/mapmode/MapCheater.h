#pragma once
// MapCheater: developer actions on a map-mode run, sent as the developer cheat request
// (message 1044). Two static actions, called by the developer buttons of the mode's map
// viewer, work without a component: recruit the run hero waiting in a zone (option 0), and
// move the party into a zone from the zone before it on the shortest route from the
// party's zone (option 1). The component, added to the mode's base scene when it loads,
// sends the keys F1, F2 and F3 released in a frame (options 2, 3 and 4, in that order) and
// answers a successful reply with a popup for every hero the cheat newly recruited. The
// modes differ only in the party's zone and the route: a mode's cheater derives as
//   class MazeCheater : public MapCheater<MazeCheater, MazeMode> { static int16_t PartyZone(); };
// They act only in developer builds (GAME_DEVELOPER_BUILD): a player's build registers no
// component, binds no developer button and its requests do nothing. Main thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/SceneManager.h"

class NetReader;

namespace MapCheat {
// Recruits the last run hero (in list order) not yet recruited that waits in the zone;
// nothing when none waits there.
void RecruitPawnOnZone(int16_t zoneId);
// Moves the party along a route from its zone that ends in the zone, entering from the
// zone before it; nothing when the route holds fewer than two zones or does not reach
// the zone. The route's step count is logged.
void TeleportAlong(const std::vector<int16_t>& route, int16_t zoneId, int32_t steps);
// The replies of message 1044 go to the component (the one created last).
void SubscribeReplies(Component& owner);
// The requests of the function keys released this frame.
void SendFunctionKeys();
// i16 result; on 0, a popup for each hero of the Realm list just recruited (its flag
// is cleared as it is read).
void HandleRealmCheat(NetReader& reader);
}  // namespace MapCheat

template <class Self, class Mode>
class MapCheater : public Component {
 public:
  static void RecruitPawnOnZone(int32_t zoneId) { MapCheat::RecruitPawnOnZone(static_cast<int16_t>(zoneId)); }
  static void TeleportToZone(int32_t zoneId) {
    std::vector<int16_t> route;
    const int32_t steps = Mode::GenerateShortestRoute(Self::PartyZone(), static_cast<int16_t>(zoneId), route);
    MapCheat::TeleportAlong(route, static_cast<int16_t>(zoneId), steps);
  }
  void HandleRealmCheat(NetReader& reader) { MapCheat::HandleRealmCheat(reader); }

  // The type under its name, and an object of that name carrying it in every load of the
  // mode's base scene; called by developer builds only.
  static void RegisterOn(const std::string& typeName, const std::string& sceneName) {
    (void)ComponentRegistry::Register<Self>(typeName);
    // A second registration's listener finds the first one's object and adds none.
    (void)SceneManager::AddRootOnLoad(sceneName, typeName,
                                      [](GameObject& object) { (void)object.AddComponent<Self>(); });
  }

 protected:
  void Awake() override { MapCheat::SubscribeReplies(*this); }
  void Update() override { MapCheat::SendFunctionKeys(); }
};
