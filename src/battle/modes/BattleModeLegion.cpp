/*
 * Spawns the chapter's enemies by one of two routes and reports the end of the battle as a
 * four-entry array of life records. Init loads the chapter row that both PostLoad and the enemy
 * report consult, so it has to run before them. End and Abort set a pending result and move to
 * EndPending; HandleLegionBattleEnd later settles the battle with the result the server sends
 * back.
 */
#include "battle/modes/BattleModeLegion.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "battle/BattlePawnView.h"
#include "battle/BattlePersistentInfo.h"
#include "battle/BattleStatics.h"
#include "battle/EnemyProxy.h"
#include "model/BattlePawnProxyDesc.h"
#include "model/ServerRequestBattle.h"
#include "net/NetReader.h"
#include "net/PlayerMessage.h"
#include "net/ServerProxyManager.h"
#include "net/ServerRequest.h"
#include "platform/Log.h"
#include "tables/LegionEnemyBuffTable.h"

namespace {

// The caller chooses the id: a hero id for a player's hero, a description id for a described
// enemy.
DataStructure::LegionBattleStat StatOf(const BattlePawnView& pawn, int32_t id) {
  DataStructure::LegionBattleStat stat;
  stat.mPawnID = id;
  stat.mDead = static_cast<int16_t>(pawn.alive() ? 0 : 1);
  stat.mLifePercent = BattleModeLegion::GetPawnLifePercent(pawn);
  return stat;
}

}  // namespace

void BattleModeLegion::Init() {
  mChapterData = LegionChapterTable::Get(BattlePersistentInfo::chapterKind());
  if (!mChapterData)
    Log::Warning("BattleModeLegion: no LegionChapterTable row for chapter {0}; its enemies come from descriptions",
                 BattlePersistentInfo::chapterKind());
  ServerProxyManager::worldServerProxy().Subscribe(PlayerMessage::LegionBattleEnd, this,
                                                   &BattleModeLegion::HandleLegionBattleEnd);
}

// A chapter without a row counts as fromDesc, so spawning and reporting still agree on the enemy
// source.
LegionChapterTable::EnemySource BattleModeLegion::enemySource() const {
  return mChapterData ? mChapterData->mEnemySource : LegionChapterTable::EnemySource::fromDesc;
}

void BattleModeLegion::PostLoad() {
  if (enemySource() == LegionChapterTable::EnemySource::fromDesc) {
    EnemyProxy::CreateForEnemyDescriptions();
    return;
  }
  if (const auto buff = LegionEnemyBuffTable::Get(BattlePersistentInfo::chapterKind())) {
    // The row holds one scale for the whole team, so it is copied into all four slots.
    const std::vector<std::optional<DataStructure::BattleAttributeGroup>> scales(4, buff->mAttributeScale);
    SpawnEnemyPawns(&scales, nullptr);
  } else {
    SpawnEnemyPawns(nullptr, nullptr);
  }
}

float BattleModeLegion::GetPawnLifePercent(const BattlePawnView& pawn) {
  if (!pawn.alive()) return 0.0f;
  return std::clamp(pawn.hitpointProportion(), 0.0f, 1.0f);
}

// Packs heroes in pawn-list order, not by team slot: if only heroes 7 and 9 qualify, they take
// entries 0 and 1, and the rest stay value-initialised.
BattleModeLegion::TeamStats BattleModeLegion::PlayerTeamStats() {
  TeamStats stats{};
  std::size_t filled = 0;
  for (const BattlePawnHandle& handle : BattleStatics::pawns()) {
    const BattlePawnView* pawn = handle.Get();
    if (!pawn || pawn->battleInfo().mTeam != 1 || pawn->heroId() <= 0) continue;
    // A fifth matching hero is dropped here instead of being written past the array.
    if (filled == stats.size()) break;
    stats[filled++] = StatOf(*pawn, pawn->heroId());
  }
  return stats;
}

// Unlike the player's list, entries here are positional, so a missing enemy leaves a gap. If two
// pawns claim one entry, the later one in the list wins.
BattleModeLegion::TeamStats BattleModeLegion::EnemyTeamStats() const {
  TeamStats stats{};
  const bool fromPlayer = enemySource() == LegionChapterTable::EnemySource::fromPlayer;
  for (const BattlePawnHandle& handle : BattleStatics::pawns()) {
    const BattlePawnView* pawn = handle.Get();
    if (!pawn || pawn->battleInfo().mTeam != 2) continue;
    if (fromPlayer) {
      // Checked for 0 to 3 before the cast, since a negative slot would turn into a huge index.
      const int32_t slot = pawn->battleInfo().mIndexInTeam;
      if (pawn->heroId() > 0 && slot >= 0 && slot < 4)
        stats[static_cast<std::size_t>(slot)] = StatOf(*pawn, pawn->heroId());
    } else if (const DataStructure::BattlePawnProxyDesc* desc = pawn->proxyDesc();
               desc && desc->mID >= 1 && desc->mID <= 4) {
      // Description ids start at 1, so mID 3 goes to entry 2.
      stats[static_cast<std::size_t>(desc->mID - 1)] = StatOf(*pawn, desc->mID);
    }
  }
  return stats;
}

void BattleModeLegion::End(BattleResult result) {
  mPendingResult = result;
  ChangeStateTo(BattleState::EndPending);
  // The alive flags are refreshed for every result, even one that sends no report below.
  for (const BattlePawnHandle& handle : BattleStatics::pawns()) {
    BattlePawnView* pawn = handle.Get();
    if (pawn && pawn->battleInfo().mTeam == 1 && pawn->heroId() > 0)
      pawn->battleStats().mAlive = static_cast<int16_t>(pawn->alive() ? 1 : 0);
  }
  if (result == BattleResult::Defeat) {
    const TeamStats stats = EnemyTeamStats();
    ServerRequest::LegionBattleDefeated(stats);
  } else if (result == BattleResult::Victory) {
    const TeamStats stats = PlayerTeamStats();
    ServerRequest::LegionBattleVictory(stats);
  }
}

// Does not go through End, which would send the enemies' stats for a Defeat.
void BattleModeLegion::Abort() {
  mPendingResult = BattleResult::Defeat;
  ChangeStateTo(BattleState::EndPending);
  ServerRequest::LegionBattleAbort();
}

void BattleModeLegion::HandleLegionBattleEnd(NetReader& reader) {
  const auto result = static_cast<BattleResult>(reader.ReadI16());
  if (!EndReplyExpected("LegionBattleEnd", result)) return;
  ConfirmResult(result, endDelay);
}
