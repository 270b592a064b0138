/*
 * Spawns the encounter's enemies with scales from their table row, and at the end stores the
 * result before reporting it.
 */
#include "battle/modes/BattleModeExplore.h"

#include "battle/modes/BattleModeHooks.h"
#include "model/ServerRequestBattle.h"
#include "tables/ExploreEnemyTable.h"

void BattleModeExplore::PostLoad() {
  const auto row = mEncounter ? ExploreEnemyTable::Get(mEncounter->mKind) : nullptr;
  // Without an encounter or a row, ModelScales receives null instead of a description.
  SpawnEncounterEnemies(ModelScales(row ? &row->mEnemyDesc : nullptr, "ExploreEnemyTable"), true);
}

void BattleModeExplore::End(BattleResult result) {
  // Result and state are set before the request, so a reply finds both in place.
  mPendingResult = result;
  ChangeStateTo(BattleState::EndPending);
  ServerRequest::ExploreBattleResult(result, BattleModeHooks::PackBattleResult(BattleMode::Explore));
  // The reported team, with its alive flags copied, and the end report (171).
  BattleModeBase::End(result);
}
