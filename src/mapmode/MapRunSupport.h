#pragma once
// MapRunSupport: what the map modes' run controllers do alike, written once: reading the
// counted bodies of the server's messages, driving the battle transition overlay and the
// zone-clear banner, spawning the zone's objects from their templates, and the shortest
// route between zones. Every call accepts an absent target and does nothing; an absent
// wipe counts as frozen, so a run goes on without the overlay. Main thread only.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "battle/BattlePersistentInfo.h"
#include "mapmode/RealmZoneInfo.h"
#include "net/NetReader.h"

class GameObject;
class MapZone;

namespace MapRunSupport {

// ---- Message bodies
// A count read from a message body: negative, or more records than the bytes left can
// hold, rejects the message (logged under the owner's name with the count).
std::size_t CheckedCount(std::string_view owner, const NetReader& reader, int64_t count, std::size_t recordBytes,
                         const char* what);

template <class Record>
std::vector<Record> ReadCounted(std::string_view owner, NetReader& reader, int64_t count, const char* what) {
  std::vector<Record> list(CheckedCount(owner, reader, count, Record::kWireSize, what));
  for (Record& r : list) r.Read(reader);
  return list;
}

void LogRejected(std::string_view owner, const char* message, const NetReadPastEnd& e);

// Reads a whole body; a body that cannot hold what it announces is logged and dropped.
template <class Fn>
bool ReadWhole(std::string_view owner, const char* message, Fn&& read) {
  try {
    read();
    return true;
  } catch (const NetReadPastEnd& e) {
    LogRejected(owner, message, e);
    return false;
  }
}

// The teams of a map battle's start (RealmBattleStart): the party's four members, their
// four attribute scale groups in slot order, then the counted enemies.
struct MapBattleTeams {
  std::vector<BattlePersistentInfo::Member> party;
  BattlePersistentInfo::Scales scales;
  std::vector<BattlePersistentInfo::Member> enemies;
};
// The whole body; none (logged under the owner's name) when it cannot hold what it
// announces.
std::optional<MapBattleTeams> ReadBattleTeams(std::string_view owner, NetReader& reader);

// ---- The battle transition overlay (the object of UISystemRealmBattleTransition)
// Captures the screen and starts the wipe.
void StartWipe(GameObject* transition);
// The wipe has frozen over the map; true without a transition screen.
bool WipeFrozen(GameObject* transition);
// A battle that never started: the wipe goes and the map shows again.
void ClearWipe(GameObject* transition);
void FadeToBlack(GameObject* transition);
void FadeOutOfBlack(GameObject* transition);
// Fires the trigger "TransitionIn" of the animator on the object.
void TriggerTransitionIn(GameObject& object);

// ---- Zone objects
// A copy of the template at the world origin with no rotation; null (logged under the
// owner's name) when the template is missing.
GameObject* SpawnObject(std::string_view owner, const std::string& templatePath);
// The same, with the zone's prop materials on the copy's models.
GameObject* SpawnPropObject(std::string_view owner, const std::string& templatePath, const MapZone* zone);

// ---- Routes
// Unit steps between adjacent zones (Dijkstra's method over the list, adjacency by the
// connectors of the zone being left). Inserts the zones of the route, target last, at the
// front of route (not emptied first) and returns the steps; 99999 with the target alone
// when it cannot be reached, 0 with the route to the first zone for an unknown target
// (the last zone of the id is the target), -1 (route untouched) for an empty list.
int32_t ShortestRoute(const std::vector<RealmZoneInfo>& zones, int16_t fromZone, int16_t toZone,
                      std::vector<int16_t>& route);

}  // namespace MapRunSupport
