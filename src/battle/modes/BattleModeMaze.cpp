#include "battle/modes/BattleModeMaze.h"

#include "battle/modes/BattleModeHooks.h"
#include "model/ServerRequestBattle.h"
#include "tables/MazeEnemyTable.h"

void BattleModeMaze::Init() {
  BattleModeMapBase::Init();
  mHasTimeLimit = true;
  mTimeLimit = kTimeLimit;
}

void BattleModeMaze::PostLoad() {
  const auto row = mEncounter ? MazeEnemyTable::Get(mEncounter->mKind) : nullptr;
  SpawnEncounterEnemies(ModelScales(row ? &row->mEnemys : nullptr, "MazeEnemyTable"), false);
}

void BattleModeMaze::End(BattleResult result) {
  mPendingResult = result;
  ChangeStateTo(BattleState::EndPending);
  // The Maze hears only of a battle fought to a decision.
  if (result == BattleResult::Victory || result == BattleResult::Defeat)
    ServerRequest::MazeBattleResult(result, BattleModeHooks::PackBattleResult(BattleMode::Maze));
  // The reported team, with its alive flags copied, and the end report (171).
  BattleModeBase::End(result);
}
