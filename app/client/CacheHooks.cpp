#include "CacheHooks.h"

#include <cstddef>
#include <optional>
#include <vector>

#include "battle/BattleEntranceHooks.h"
#include "battle/BattlePersistentInfo.h"
#include "battle/BattleStatics.h"
#include "battle/modes/BattleModeHooks.h"
#include "battle/modes/BattleModeXarena.h"
#include "battle/pawn/BattlePawn.h"
#include "model/ArenaRivalAggregation.h"
#include "model/GuildWarRival.h"
#include "model/PawnBattleInfoAggregation.h"
#include "model/PawnView.h"
#include "model/RealmPawnView.h"
#include "platform/GameObject.h"  // complete before the unit's inline members
#include "state/AccountBriefCache.h"
#include "state/GuildInfoCache.h"
#include "state/LocalArena.h"
#include "state/LocalExplore.h"
#include "state/LocalGuildWar.h"
#include "state/LocalMaze.h"
#include "state/LocalPlayer.h"
#include "state/LocalRealm.h"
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

// The roster heroes of the player's team in the battle about to start, by slot; null for
// a slot the roster does not hold.
std::vector<const Wrapper::Pawn*> SetUpPlayerTeam(std::vector<std::shared_ptr<Wrapper::Pawn>>& keep) {
  std::vector<const Wrapper::Pawn*> team;
  if (const BattlePersistentInfo::Team* members = BattlePersistentInfo::playerTeam())
    for (const BattlePersistentInfo::Member& member : *members) {
      keep.push_back(member ? LocalPlayer::GetPawn(member->mPawnInstance.mID) : nullptr);
      team.push_back(keep.back().get());
    }
  return team;
}

template <class MapMode>
std::optional<BattleEntranceHooks::Fractions> PlayerHpPercent() {
  std::vector<std::shared_ptr<Wrapper::Pawn>> keep;
  const auto hp = MapMode::GetPlayerHpPercent(SetUpPlayerTeam(keep));
  return BattleEntranceHooks::Fractions(hp.begin(), hp.end());
}

void InstallBattleEntranceAnswers() {
  // The opponent of an Arena battle: the mirror's player of the rival slot the start names.
  BattleEntranceHooks::arenaRivalPlayer = [](int32_t index) -> std::optional<int32_t> {
    const LocalArena::Rivals& rivals = LocalArena::rivals();
    if (index < 0 || static_cast<std::size_t>(index) >= rivals.size() || !rivals[static_cast<std::size_t>(index)])
      return std::nullopt;
    return rivals[static_cast<std::size_t>(index)]->mMirror.mPlayerID;
  };
  // The opponent and its guild of a guild war battle.
  BattleEntranceHooks::guildWarRival = [](int32_t index) -> std::optional<BattleEntranceHooks::GuildWarRival> {
    const auto& rivals = LocalGuildWar::rivals();
    if (index < 0 || static_cast<std::size_t>(index) >= rivals.size()) return std::nullopt;
    const auto& info = rivals[static_cast<std::size_t>(index)].mInfo;
    return BattleEntranceHooks::GuildWarRival{.player = info.mPlayer, .guild = info.mGuild};
  };
  // The Maze run's picked skills and hit points, and the Explore run's.
  BattleEntranceHooks::mazeSkills = [] { return std::optional(LocalMaze::GetMazeSkills()); };
  BattleEntranceHooks::mazePlayerHpPercent = &PlayerHpPercent<LocalMaze>;
  BattleEntranceHooks::mazeEnemyHpPercent = [](int32_t enemy) -> std::optional<BattleEntranceHooks::Fractions> {
    const auto hp = LocalMaze::GetEnemyHpPercent(enemy);
    if (!hp) return std::nullopt;
    return BattleEntranceHooks::Fractions(hp->begin(), hp->end());
  };
  BattleEntranceHooks::explorePlayerHpPercent = &PlayerHpPercent<LocalExplore>;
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
  // Nicknames of other players for the battle modes' intros and replay names, and the
  // names of other guilds.
  BattleModeHooks::nickname = &AccountBriefCache::GetNickname;
  BattleModeHooks::guildName = &GuildInfoCache::GetName;
  // A guild war rival the server marks hidden.
  BattleModeHooks::guildWarRivalHidden = [](int32_t player) -> std::optional<bool> {
    for (const auto& rival : LocalGuildWar::rivals())
      if (rival.mInfo.mPlayer == player) return rival.mInfo.mHidden;
    return std::nullopt;
  };
  // A Realm hero's record counts the battle it fought.
  BattleModeHooks::realmAccumulateStats = [](int32_t heroId, const DataStructure::BattleStats& stats) {
    if (const LocalRealm::PawnPtr pawn = LocalRealm::GetPawn(heroId)) pawn->AccumulateStats(stats);
  };
  InstallBattleEntranceAnswers();
}
