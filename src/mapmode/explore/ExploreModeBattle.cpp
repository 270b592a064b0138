// ExploreMode: its own steps of the battle round trip (the shared ones are MapRunMode's):
// the enemy party of the entrance, the step away from the enemy, and what the engaged
// encounter leaves after its battle.
#include <memory>
#include <vector>

#include "mapmode/explore/ExploreAgent.h"
#include "mapmode/explore/ExploreEncounter.h"
#include "mapmode/explore/ExploreMode.h"
#include "mapmode/explore/ExploreZone.h"
#include "model/PawnView.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "tables/ExploreEnemyTable.h"
#include "tables/PawnTable.h"

// An empty optional means the enemy's kind has no table row. With a row the vector always has
// maxEnemyPerEncounter entries, some of which may be null, so callers must test each place.
std::optional<std::vector<std::shared_ptr<Wrapper::Pawn>>> ExploreMode::EnemyPawns(
    const DataStructure::ExploreEnemyInfo& enemy) {
  const auto row = ExploreEnemyTable::Get(enemy.mKind);
  if (!row) return std::nullopt;
  std::vector<std::shared_ptr<Wrapper::Pawn>> places(ExploreEnemyTable::maxEnemyPerEncounter);
  // Bounded by both sizes, and each pawn keeps its row index: if a row of three has an unknown
  // kind at index 1, places 0 and 2 are filled and 1 stays null instead of the later pawn moving
  // up.
  for (std::size_t i = 0; i < places.size() && i < row->mEnemyDesc.size(); ++i) {
    const int32_t kind = row->mEnemyDesc[i].mPawnKind;
    if (kind == 0 || !PawnTable::Get(kind)) continue;
    places[i] = std::make_shared<Wrapper::Pawn>(kind, 0, static_cast<int16_t>(1), static_cast<int16_t>(1));
  }
  return places;
}

void ExploreMode::PushOffEnemy(ExploreAgent& leader, ExploreEncounter& encounter) {
  leader.MoveBackFromEnemy(encounter.agent(), moveBackFromEnemyDelay);
}

void ExploreMode::OnBattleReturn(ExploreEncounter& engaged, const DataStructure::ExploreEnemyInfo& shown,
                                 ExploreAgent*) {
  if (shown.mState == RealmEncounterState::ClearedWithLoot) {
    if (GameObject* chest = SpawnTreasure()) {
      // The chest's encounter takes the same record as the enemy, so it carries that enemy's id
      // and the ClearedWithLoot state.
      if (ExploreEncounter* component = chest->GetComponent<ExploreEncounter>()) component->Setup(shown);
      // With no zone the chest falls back to the map's origin.
      const glm::vec3 centre = zone ? zone->GetRoomCenterByEncounterId(shown.mID) : glm::vec3(0.0f);
      chest->transform().SetPosition(centre);
      Log::Info("ExploreMode: enemy {0} left its treasure in its room", shown.mID);
    }
    // Outside the chest's block on purpose of order: the encounter clears after the chest is
    // placed, and also when no chest could be spawned.
    engaged.Clear();
  } else if (shown.mState == RealmEncounterState::Cleared) {
    engaged.Clear();
  }
}
