#include "battle/modes/BattleModeChallenge.h"

#include "battle/BattlePawnView.h"
#include "core/EventEnum.h"
#include "core/Events.h"

void BattleModeChallenge::PostLoad() {
  Events::Subscribe(EventEnum::PawnDeath, this, &BattleModeChallenge::OnPawnDeath);
  CreateEnemyProxies();
}

void BattleModeChallenge::OnPawnDeath(BattlePawnView* pawn) {
  if (pawn && ReportDescribedEnemyKill(*pawn)) ++mDefeatEnemyCount;
}
