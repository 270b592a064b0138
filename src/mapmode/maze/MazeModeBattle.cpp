// MazeMode: its own steps of the battle round trip (the shared ones are MapRunMode's).
#include "mapmode/maze/MazeAgent.h"
#include "mapmode/maze/MazeEncounter.h"
#include "mapmode/maze/MazeMode.h"
#include "mapmode/maze/MazeZone.h"
#include "model/MazeEnemyInfo.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "state/LocalMaze.h"

void MazeMode::PushOffEnemy(MazeAgent& leader, MazeEncounter& encounter) {
  leader.MoveBackFromAgent(&encounter.gameObject(), 1.0f, 1.6f);
}

// Acts on the state in the record passed in, not on the encounter's own copy; a state other than
// the three tested changes nothing.
void MazeMode::OnBattleReturn(MazeEncounter& engaged, const DataStructure::MazeEnemyInfo& shown, MazeAgent* walker) {
  if (shown.mState == RealmEncounterState::ClearedWithLoot) {
    if (GameObject* chest = SpawnTreasure()) {
      if (MazeEncounter* component = chest->GetComponent<MazeEncounter>()) component->Setup(shown);
      // Without a zone the chest is not placed in a room and the log shows -1.
      const int32_t room = zone ? zone->PlaceEventAgent(chest, LocalMaze::groupData().mRoomIndex) : -1;
      Log::Info("MazeMode: enemy {0} left its treasure in room {1}", shown.mID, room);
      if (walker) walker->MoveBackFromAgent(chest, 0.0f, -1.0f);
    }
    // Outside the chest test, so the beaten enemy's encounter is cleared even when no treasure
    // could be spawned.
    engaged.Clear();
  } else if (shown.mState == RealmEncounterState::Cleared) {
    SetupEventAgent();
    engaged.Clear();
  } else if (shown.mState == RealmEncounterState::Idle) {
    // The enemy still stands, so its encounter is not cleared; the walker steps off without the 1
    // s delay that PushOffEnemy uses.
    if (walker) walker->MoveBackFromAgent(&engaged.gameObject(), 0.0f, 1.6f);
  }
}
