#include "CacheHooks.h"

#include <vector>

#include "battle/BattleStatics.h"
#include "battle/modes/BattleModeHooks.h"
#include "battle/modes/BattleModeXarena.h"
#include "battle/pawn/BattlePawn.h"
#include "model/PawnView.h"
#include "platform/GameObject.h"  // complete before the unit's inline members
#include "state/AccountBriefCache.h"
#include "state/LocalExplore.h"
#include "state/LocalMaze.h"
#include "state/LocalXarena.h"

namespace {

// The end state of every unit of the battle, both sides, in the battle's pawn order.
std::vector<MapModeBattlePawn> BattlePawns() {
  std::vector<MapModeBattlePawn> pawns;
  for (const BattlePawnHandle& handle : BattleStatics::pawns()) {
    const auto* pawn = dynamic_cast<const BattlePawn*>(handle.Get());
    if (!pawn) continue;
    const auto hero = pawn->heroView();
    pawns.push_back({.mPawnId = hero ? hero->id() : 0,
                     .mTeam = pawn->battleInfo().mTeam,
                     .mIndexInTeam = pawn->battleInfo().mIndexInTeam,
                     .mHpFraction = pawn->GetHPPercent(),
                     .mCharge = pawn->GetCharge()});
  }
  return pawns;
}

}  // namespace

void InstallCacheHooks() {
  BattleModeHooks::packBattleResult = [](BattleMode mode, NetPacket& packet) {
    const std::vector<MapModeBattlePawn> pawns = BattlePawns();
    if (mode == BattleMode::Maze) LocalMaze::PackBattleResult(packet, pawns);
    else LocalExplore::PackBattleResult(packet, pawns);
  };
  // The Xarena cache hands the server's verdict on a series to the Xarena battle mode.
  LocalXarena::battleEndHandler = &BattleModeXarena::OnBattleEnd;
  // Nicknames of other players for the battle modes' intros and replay names.
  BattleModeHooks::nickname = &AccountBriefCache::GetNickname;
}
