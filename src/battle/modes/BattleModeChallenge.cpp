/*
 * Subscribes to unit deaths before creating the enemy proxies, then counts the deaths for which
 * ReportDescribedEnemyKill sent a report.
 */
#include "battle/modes/BattleModeChallenge.h"

#include "battle/BattlePawnView.h"
#include "battle/EnemyProxy.h"
#include "core/EventEnum.h"
#include "core/Events.h"

void BattleModeChallenge::PostLoad() {
  Events::Subscribe(EventEnum::PawnDeath, this, &BattleModeChallenge::OnPawnDeath);
  EnemyProxy::CreateForEnemyDescriptions();
}

void BattleModeChallenge::OnPawnDeath(BattlePawnView* pawn) {
  if (pawn && ReportDescribedEnemyKill(*pawn)) ++mDefeatEnemyCount;
}
