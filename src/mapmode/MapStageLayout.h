#pragma once
// MapStageLayout: the stage of a map mode's battle, laid out on the map itself. Nothing
// is loaded: when it starts it moves its own child markers along the line from the
// party's footprint to the engaged enemy's room and is ready at once; its per-frame step
// does nothing. The markers it expects under its object:
//   direct children with a PlayerSpawn   team 1 (the party) and team 2 (the enemies);
//                                        every spawn, whatever its team, is listed
//   "Zones/Skirmish1" (optional)         a SkirmishZone, moved to the room centre
//   "Progression"                        a StageProgression whose joints "Joint1" and
//                                        "Joint2" (with "Joint1/Control2" and
//                                        "Joint2/Control1") become a straight path
// Each map mode's subclass says where the party and the enemy are (Approach). Main
// thread only.

#include <glm/vec3.hpp>

#include "battle/StageLayout.h"
#include "platform/Log.h"

class MapStageLayout : public StageLayout {
 public:
  // How far back along its trail the party's footprint is taken, in world units.
  static constexpr float kFootprintDistance = 10.0f;
  // Distances along the approach direction.
  static constexpr float kPartyAhead = 3.0f;   // party spawn, from the footprint
  static constexpr float kEnemyBeyond = 5.0f;  // enemy spawn, past the room centre
  static constexpr float kPathBehind = 10.0f;  // path start, behind the footprint
  static constexpr float kPathBeyond = 15.0f;  // path end, past the room centre

  // Places the markers and lists the spawns and the progression. Without an approach
  // (no running mode, no engaged enemy) it logs and moves nothing, and lists the markers
  // where the scene has them, so the battle still starts. False when nothing was moved.
  bool Setup();

 protected:
  // The party walker's footprint kFootprintDistance back along its trail and the world
  // centre of the room the engaged enemy inhabits; false when the mode has neither.
  virtual bool Approach(glm::vec3& footprint, glm::vec3& roomCenter) const = 0;
  // The Approach of a run mode with player(), enemy() and realmZone() (the Maze's and
  // Explore's): once the engaged enemy's walker is gone the leader's own place stands in
  // for its room, so the battle still starts where the party is.
  template <class Mode>
  static bool RunApproach(glm::vec3& footprint, glm::vec3& roomCenter) {
    auto* party = Mode::player();
    const auto* zone = Mode::realmZone();
    if (!party || !zone) return false;
    footprint = party->GetFootprint(kFootprintDistance).position;
    if (const auto* enemy = Mode::enemy()) {
      roomCenter = zone->GetRoomCenter(enemy->inhabitRoom());
      return true;
    }
    Log::Warning("{0}: no engaged enemy walker; the stage is laid out at the leader.", Mode::kLogOwner);
    roomCenter = party->cachedTransform().position();
    return true;
  }

  void Start() override;
  void Update() override {}

 private:
  void Place(const glm::vec3& footprint, const glm::vec3& roomCenter);
  void Collect();
};
