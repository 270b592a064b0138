/*
 * Reads a battle's teams out of a network message, drives the battle transition overlay, spawns
 * objects from templates and finds routes between zones. The functions keep no state of their own
 * and work on what the caller passes in. A count that does not fit throws NetReadPastEnd, which
 * ReadWhole catches and logs, so a caller of ReadBattleTeams gets an empty result instead of that
 * exception. The overlay is looked up anew on each call.
 */
#include "mapmode/MapRunSupport.h"

#include <memory>

#include <glm/gtc/quaternion.hpp>

#include "battle/presentation/ModelBody.h"
#include "mapmode/MapZone.h"
#include "mapmode/UISystemRealmBattleTransition.h"
#include "model/PawnBattleInfoAggregation.h"
#include "platform/Animator.h"
#include "platform/Drawing.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Template.h"

namespace MapRunSupport {

namespace {

// Marks a zone with no known path. It stays below the 999999 each search for the nearest zone
// starts from, so unreached zones are still picked and closed, and one step more than this never
// improves a neighbour.
constexpr int32_t kUnreached = 99999;

// Null for a null object as well as for one without the component, so callers need a single test.
UISystemRealmBattleTransition* Overlay(GameObject* transition) {
  return transition ? transition->GetComponent<UISystemRealmBattleTransition>() : nullptr;
}

}  // namespace

std::size_t CheckedCount(std::string_view owner, const NetReader& reader, int64_t count, std::size_t recordBytes,
                         const char* what) {
  // The sign is tested first, since a negative count cast to unsigned would become a huge one.
  // With 10 bytes left and records of 4 bytes, a count of 2 passes (8 bytes) and a count of 3 is
  // rejected (12 bytes).
  if (count >= 0 && static_cast<uint64_t>(count) * recordBytes <= reader.Remaining())
    return static_cast<std::size_t>(count);
  Log::Error("{0}: a count of {1} {2} does not fit the {3} bytes left.", owner, count, what, reader.Remaining());
  // A negative count has no byte size to report, so the exception carries 0 for it.
  throw NetReadPastEnd(reader.Position(), count < 0 ? 0 : static_cast<std::size_t>(count) * recordBytes, reader.Size());
}

void LogRejected(std::string_view owner, const char* message, const NetReadPastEnd& e) {
  Log::Error("{0}: {1} rejected, its body does not hold what it announces ({2}).", owner, message, e.what());
}

std::optional<MapBattleTeams> ReadBattleTeams(std::string_view owner, NetReader& reader) {
  using DataStructure::PawnBattleInfoAggregation;
  MapBattleTeams teams;
  const auto readMember = [&reader] {
    auto member = std::make_shared<PawnBattleInfoAggregation>();
    member->Read(reader);
    return member;
  };
  // A throw partway leaves teams half filled; read is then false and the partial lists are dropped
  // with the function's return.
  const bool read = ReadWhole(owner, "RealmBattleStart", [&] {
    for (int i = 0; i < BattlePersistentInfo::PlayerTeamSize; ++i) teams.party.push_back(readMember());
    for (int i = 0; i < BattlePersistentInfo::PlayerTeamSize; ++i) {
      DataStructure::BattleAttributeGroup group;
      group.Read(reader);
      teams.scales.emplace_back(group);
    }
    // ReadI16 runs before the body of CheckedCount, so the bytes left that it compares against no
    // longer include the count itself.
    const std::size_t n =
        CheckedCount(owner, reader, reader.ReadI16(), PawnBattleInfoAggregation::kWireSize, "enemies");
    for (std::size_t i = 0; i < n; ++i) teams.enemies.push_back(readMember());
  });
  if (!read) return std::nullopt;
  return teams;
}

void StartWipe(GameObject* transition) {
  if (UISystemRealmBattleTransition* overlay = Overlay(transition)) overlay->TransitionToBattle();
}

bool WipeFrozen(GameObject* transition) {
  UISystemRealmBattleTransition* overlay = Overlay(transition);
  return !overlay || overlay->freezed();
}

// Deactivating the overlay stops its shatter and frees the capture; it is live again at
// once for the next battle.
void ClearWipe(GameObject* transition) {
  // An object without the overlay component is left as it is, not switched off and on.
  if (!Overlay(transition)) return;
  transition->SetActive(false);
  transition->SetActive(true);
}

void FadeToBlack(GameObject* transition) {
  if (UISystemRealmBattleTransition* overlay = Overlay(transition)) overlay->TransitionToBlack();
}

void FadeOutOfBlack(GameObject* transition) {
  if (UISystemRealmBattleTransition* overlay = Overlay(transition)) overlay->TransitionOutOfBlack();
}

void TriggerTransitionIn(GameObject& object) {
  if (Animator* animator = object.GetComponent<Animator>()) animator->SetTrigger("TransitionIn");
}

GameObject* SpawnObject(std::string_view owner, const std::string& templatePath) {
  const auto source = Resources::Load(templatePath);
  if (!source) {
    Log::Error("{0}: the template {1} is missing; nothing is spawned.", owner, templatePath);
    return nullptr;
  }
  // glm::quat takes w first, so these values are the identity rotation.
  return Instantiate(*source, glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

GameObject* SpawnPropObject(std::string_view owner, const std::string& templatePath, const MapZone* zone) {
  GameObject* object = SpawnObject(owner, templatePath);
  if (!object) return nullptr;
  // A drawn run builds the object's models now rather than at their first late update,
  // so that the zone's materials reach them (their blob shadow above all).
  if (Drawing::active())
    for (ModelBody* body : object->GetComponentsInChildren<ModelBody>(true)) body->Build();
  if (zone) zone->ReplacePropMaterial(*object);
  return object;
}

int32_t ShortestRoute(const std::vector<RealmZoneInfo>& zones, int16_t fromZone, int16_t toZone,
                      std::vector<int16_t>& route) {
  if (zones.empty()) return -1;
  const std::size_t n = zones.size();
  std::vector<int32_t> distance(n);
  std::vector<int32_t> previous(n, -1);
  std::vector<bool> open(n, true);
  // An unknown start id leaves all zones at kUnreached, so no distance is ever lowered.
  for (std::size_t i = 0; i < n; ++i) distance[i] = zones[i].mZoneId == fromZone ? 0 : kUnreached;
  for (std::size_t left = n; left > 0; --left) {
    // The open zone of the smallest distance; ties go to the lowest index.
    int32_t best = 999999;
    std::size_t picked = n;
    for (std::size_t i = 0; i < n; ++i)
      if (open[i] && distance[i] < best) {
        best = distance[i];
        picked = i;
      }
    if (picked == n) break;  // cannot happen: every distance is below the start value
    open[picked] = false;
    for (std::size_t j = 0; j < n; ++j)
      if (zones[picked].IsAdjacentTo(zones[j]) && distance[picked] + 1 < distance[j]) {
        distance[j] = distance[picked] + 1;
        previous[j] = static_cast<int32_t>(picked);
      }
  }
  std::size_t target = 0;
  bool found = false;
  for (std::size_t i = 0; i < n; ++i)
    if (zones[i].mZoneId == toZone) {
      target = i;
      found = true;
    }
  // Bounded by the zone count: previous links never form a cycle, but a walk is capped
  // all the same.
  std::vector<int16_t> path;
  for (int32_t at = static_cast<int32_t>(target); at != -1 && path.size() < n; at = previous[at])
    path.push_back(zones[at].mZoneId);
  // The path was collected from the target back to the start, hence the reverse iterators. In a
  // chain of zones 1, 2, 3, going from 1 to 3 collects 3, 2, 1, puts 1, 2, 3 at the front of route
  // and returns 2.
  route.insert(route.begin(), path.rbegin(), path.rend());
  return found ? distance[target] : 0;
}

}  // namespace MapRunSupport
