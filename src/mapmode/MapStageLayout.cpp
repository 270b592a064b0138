/*
 * Lays a battle stage out along the line from the party to the enemy's room centre. Start runs
 * Setup, which asks Approach for the two points, lets Place move the markers and path, and has
 * Collect hand the spawns and the progression on. Place comes before Collect so that the path is
 * rebuilt from its final joints.
 */
#include "mapmode/MapStageLayout.h"

#include <cmath>
#include <vector>

#include <glm/geometric.hpp>

#include "battle/PlayerSpawn.h"
#include "battle/SkirmishZone.h"
#include "battle/StageProgression.h"
#include "platform/GameObject.h"
#include "platform/Log.h"

namespace {
constexpr float kRadToDeg = 57.29578f;
constexpr float kPi = 3.1415927f;

void MoveTo(GameObject* marker, const glm::vec3& position) {
  if (marker) marker->transform().SetPosition(position);
}
}  // namespace

void MapStageLayout::Start() {
  (void)Setup();
  // Reached even when Setup fails, so the stage still becomes ready, with its markers unmoved.
  SetReady();
}

bool MapStageLayout::Setup() {
  glm::vec3 footprint(0.0f);
  glm::vec3 roomCenter(0.0f);
  const bool placed = Approach(footprint, roomCenter);
  if (placed) Place(footprint, roomCenter);
  else Log::Error("{0}: no party or engaged enemy to lay the battle out by; the markers stay", gameObject().name());
  Collect();
  return placed;
}

void MapStageLayout::Place(const glm::vec3& footprint, const glm::vec3& roomCenter) {
  glm::vec3 direction = roomCenter - footprint;
  const float length = glm::length(direction);
  if (length > 0.0f && std::isfinite(length)) {
    direction /= length;
  } else {
    // A party standing on the room centre has no approach direction: face north rather
    // than turn every marker by a NaN.
    Log::Warning("{0}: the party stands on the enemy's room centre; the battle faces north", gameObject().name());
    direction = glm::vec3(0.0f, 0.0f, 1.0f);
  }
  // With x before z, yaw 0 faces +z and a direction along +x gives 90 degrees. The height
  // difference does not enter.
  const float yaw = std::atan2(direction.x, direction.z);

  GameObject& self = gameObject();
  for (int i = 0; i < self.childCount(); ++i) {
    GameObject* child = self.GetChild(i);
    const PlayerSpawn* spawn = child->GetComponent<PlayerSpawn>();
    if (!spawn) continue;
    Transform& t = child->transform();
    // Team 2 stands past the room centre and is turned by half a circle to face the party: for a
    // party yaw of 90 degrees it gets 270. Spawns of other teams than 1 and 2 stay put.
    if (spawn->team == 2) {
      t.SetPosition(roomCenter + kEnemyBeyond * direction);
      t.SetEulerAngles({0.0f, (yaw + kPi) * kRadToDeg, 0.0f});
    } else if (spawn->team == 1) {
      t.SetPosition(footprint + kPartyAhead * direction);
      t.SetEulerAngles({0.0f, yaw * kRadToDeg, 0.0f});
    }
  }

  if (self.GetComponentAt<SkirmishZone>("Zones/Skirmish1")) MoveTo(self.Find("Zones/Skirmish1"), roomCenter);

  const glm::vec3 pathStart = footprint - kPathBehind * direction;
  const glm::vec3 pathEnd = roomCenter + kPathBeyond * direction;
  // The joints first: moving a joint carries its control points along.
  MoveTo(self.Find("Progression/Joint1"), pathStart);
  MoveTo(self.Find("Progression/Joint2"), pathEnd);
  // Each joint's control point goes to the opposite end of the path.
  MoveTo(self.Find("Progression/Joint2/Control1"), pathStart);
  MoveTo(self.Find("Progression/Joint1/Control2"), pathEnd);
}

void MapStageLayout::Collect() {
  GameObject& self = gameObject();
  std::vector<Ref<PlayerSpawn>> spawns;
  for (int i = 0; i < self.childCount(); ++i) {
    // Only direct children are searched, and spawns of any team are collected, including those
    // Place did not move.
    if (PlayerSpawn* spawn = self.GetChild(i)->GetComponent<PlayerSpawn>()) spawns.emplace_back(spawn);
  }
  SetSpawns(std::move(spawns));
  StageProgression* progression = self.GetComponentAt<StageProgression>("Progression");
  // The path may have started (and built its curve) before the joints were placed.
  if (progression) progression->Rebuild();
  else Log::Error("{0}: no StageProgression at \"Progression\"", self.name());
  SetProgression(progression);
}
