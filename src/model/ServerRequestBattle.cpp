// Requests of battles, the map modes, the Legion and Xarena modes that write records of
// the player data model, name heroes by their views or take the model's battle enums.

#include "model/ServerRequestBattle.h"

#include <cstddef>

#include "model/BattleDamageReport.h"
#include "model/BattleMode.h"
#include "model/BattleResult.h"
#include "model/BattleStrategy.h"
#include "model/ExploreSaveData.h"
#include "model/KeyframeType.h"
#include "model/LegionBattleStat.h"
#include "model/LegionPawn.h"
#include "model/MazeSaveData.h"
#include "model/MultiTeamBattlePawnData.h"
#include "model/PawnView.h"
#include "model/RealmArtifactType.h"
#include "model/RealmEncounterInstance.h"
#include "model/RealmSaveState.h"
#include "net/NetPacket.h"
#include "net/ServerRequestSend.h"
#include "platform/Log.h"

namespace {

// i16 count of the present heroes, then each one's id.
void PushHeroIds(NetPacket& packet, std::span<const Wrapper::Pawn* const> pawns) {
  int16_t count = 0;
  for (const Wrapper::Pawn* pawn : pawns)
    if (pawn != nullptr) ++count;
  packet.Push(count);
  for (const Wrapper::Pawn* pawn : pawns)
    if (pawn != nullptr) packet.Push(pawn->id());
}

// Result, count of present heroes, then each hero's id and statistics block.
void PushBattleEndTeam(NetPacket& packet, BattleResult result, std::span<const ServerRequest::BattleEndPawn* const> team) {
  packet.Push(static_cast<int16_t>(result));
  int16_t count = 0;
  for (const ServerRequest::BattleEndPawn* pawn : team)
    if (pawn != nullptr) ++count;
  packet.Push(count);
  for (const ServerRequest::BattleEndPawn* pawn : team) {
    if (pawn == nullptr) continue;
    packet.Push(pawn->heroId());
    pawn->WriteStatsToNetPacket(packet);
  }
}

// The Legion battle-end records, written whole with no count.
void PushLegionStats(NetPacket& packet, std::span<const DataStructure::LegionBattleStat> stats) {
  for (const DataStructure::LegionBattleStat& stat : stats) stat.Write(packet);
}

}  // namespace

// ---- Battles ----------------------------------------------------------------------------

void ServerRequest::BattleDamageReport(int32_t kind, int32_t abi, int16_t id, int16_t team,
                                       const DataStructure::BattleDamageReport& report) {
  NetPacket packet = NetPacket::Create(PlayerMessage::BattleDamageReport);
  packet.Push(kind);
  packet.Push(abi);
  packet.Push(id);
  packet.Push(team);
  report.Write(packet);
  Send(packet);
}

// ---- Realm ------------------------------------------------------------------------------

void ServerRequest::RealmParticipate(std::span<const Wrapper::Pawn* const> brigade) {
  NetPacket packet = NetPacket::Create(PlayerMessage::RealmParticipate);
  PushHeroIds(packet, brigade);
  Send(packet);
}

void ServerRequest::RealmBattleStart(const DataStructure::RealmEncounterInstance& encounter) {
  NetPacket packet = NetPacket::Create(PlayerMessage::RealmBattleStart);
  packet.Push(encounter.mID);
  Send(packet);
}

void ServerRequest::RealmPartyUpdate(std::span<const Wrapper::Pawn* const> party) {
  NetPacket packet = NetPacket::Create(PlayerMessage::RealmPartyUpdate);
  for (std::size_t slot = 0; slot < 4; ++slot) {
    const Wrapper::Pawn* pawn = slot < party.size() ? party[slot] : nullptr;
    packet.Push(pawn != nullptr ? pawn->id() : int32_t{0});
  }
  Send(packet);
}

void ServerRequest::RealmPartyStrategyUpdate(const Wrapper::Pawn& pawn, int16_t presetIndex) {
  const DataStructure::BattleStrategy* strategy = pawn.GetStrategy(presetIndex);
  if (strategy == nullptr) {
    Log::Error("RealmPartyStrategyUpdate: the hero has no strategy preset {0}, nothing sent.", presetIndex);
    return;
  }
  NetPacket packet = NetPacket::Create(PlayerMessage::RealmPartyStrategyUpdate);
  packet.Push(pawn.id());
  packet.Push(presetIndex);
  strategy->Write(packet);
  Send(packet);
}

void ServerRequest::RealmUpdateState(const DataStructure::RealmSaveState& saveState) {
  NetPacket packet = NetPacket::Create(PlayerMessage::RealmUpdateState);
  packet.Push(saveState.mCurrentZone);
  packet.Push(saveState.mLocation[0]);
  packet.Push(saveState.mLocation[1]);
  Send(packet);
}

void ServerRequest::RealmReviveAlly(std::span<const Wrapper::Pawn* const> list) {
  NetPacket packet = NetPacket::Create(PlayerMessage::RealmReviveAlly);
  PushHeroIds(packet, list);
  Send(packet, Block::Animated, PlayerMessage::RealmReviveAlly);
}

// ---- Explore and Maze -------------------------------------------------------------------

void ServerRequest::ExploreLocationUpdate(const DataStructure::ExploreSaveData& saveData) {
  NetPacket packet = NetPacket::Create(PlayerMessage::ExploreLocationUpdate);
  packet.Push(saveData.mZoneId);
  packet.Push(saveData.mPositionX);
  packet.Push(saveData.mPositionY);
  Send(packet);
}

void ServerRequest::MazeLocationUpdate(const DataStructure::MazeSaveData& saveData) {
  NetPacket packet = NetPacket::Create(PlayerMessage::MazeLocationUpdate);
  packet.Push(saveData.mZoneId);
  packet.Push(saveData.mPositionX);
  packet.Push(saveData.mPositionY);
  Send(packet);
}

// ---- Arena, challenge, Legion and Xarena -----------------------------------------------

void ServerRequest::LegionParticipate(std::span<const Wrapper::Pawn* const> legionTeam) {
  NetPacket packet = NetPacket::Create(PlayerMessage::LegionParticipate);
  PushHeroIds(packet, legionTeam);
  Send(packet, Block::Animated, PlayerMessage::LegionParticipate);
}

void ServerRequest::LegionBattleVictory(std::span<const DataStructure::LegionBattleStat> playerTeamStats) {
  NetPacket packet = NetPacket::Create(PlayerMessage::LegionBattleEnd);
  packet.Push(static_cast<int16_t>(BattleResult::Victory));
  PushLegionStats(packet, playerTeamStats);
  Send(packet);
}

void ServerRequest::LegionBattleDefeated(std::span<const DataStructure::LegionBattleStat> enemyTeamStats) {
  NetPacket packet = NetPacket::Create(PlayerMessage::LegionBattleEnd);
  packet.Push(static_cast<int16_t>(BattleResult::Defeat));
  packet.Push(static_cast<int16_t>(0));  // not aborted
  PushLegionStats(packet, enemyTeamStats);
  Send(packet);
}

void ServerRequest::LegionPawnSkillSync(const DataStructure::LegionPawn& pawn) {
  NetPacket packet = NetPacket::Create(PlayerMessage::LegionPawnSkillSync);
  packet.Push(pawn.mInstance.mID);
  packet.Push(pawn.mUltra);
  for (int32_t passive : pawn.mPassives) packet.Push(passive);
  Send(packet);
}

void ServerRequest::LegionPawnStrategySync(const DataStructure::LegionPawn& pawn) {
  NetPacket packet = NetPacket::Create(PlayerMessage::LegionPawnStrategySync);
  packet.Push(pawn.mInstance.mID);
  packet.Push(pawn.mStrategyIndex);
  for (const DataStructure::BattleStrategy& strategy : pawn.mInstance.mStrategy) strategy.Write(packet);
  Send(packet);
}

void ServerRequest::RequestXarenaBattleEnd(
    int32_t battleRound, std::span<const BattleResult> result,
    std::span<const std::vector<const DataStructure::MultiTeamBattlePawnData*>> teams) {
  const std::size_t rounds = battleRound > 0 ? static_cast<std::size_t>(battleRound) : 0;
  if (rounds > result.size() || rounds > teams.size()) {
    Log::Error("XarenaBattleEnd: {0} rounds but {1} results and {2} teams, nothing sent.", battleRound, result.size(),
               teams.size());
    return;
  }
  auto sent = [](const DataStructure::MultiTeamBattlePawnData* entry) {
    return entry != nullptr && entry->mBattleInfo.mTeam == 1;
  };
  for (std::size_t i = 0; i < rounds; ++i)
    for (const DataStructure::MultiTeamBattlePawnData* entry : teams[i])
      if (sent(entry) && entry->mPawn == nullptr) {
        Log::Error("XarenaBattleEnd: a hero of round {0} has no view, nothing sent.", i);
        return;
      }

  NetPacket packet = NetPacket::Create(PlayerMessage::XarenaBattleEnd);
  packet.Push(battleRound);
  for (std::size_t i = 0; i < rounds; ++i) packet.Push(static_cast<int16_t>(result[i]));
  for (std::size_t i = 0; i < rounds; ++i) {
    int16_t count = 0;
    for (const DataStructure::MultiTeamBattlePawnData* entry : teams[i])
      if (sent(entry)) ++count;
    packet.Push(count);
    for (const DataStructure::MultiTeamBattlePawnData* entry : teams[i]) {
      if (!sent(entry)) continue;
      packet.Push(entry->mPawn->id());
      entry->WriteStatsToNetPacket(packet);
    }
  }
  Send(packet);
}

// ---- Account, heroes, teams and server ---------------------------------------------

void ServerRequest::ResonatingCrystalSlotSetPawn(int32_t slot, const Wrapper::Pawn& pawn) {
  NetPacket packet = NetPacket::Create(PlayerMessage::ResonatingCrystalSlotSetPawn);
  packet.Push(slot);
  packet.Push(pawn.id());
  Send(packet, Block::Animated, PlayerMessage::ResonatingCrystalSlotSetPawn);
}

// ---- Battle results, keyframes and tickets, Realm artifacts -------------------------

void ServerRequest::BattleEnd(BattleResult result, std::span<const BattleEndPawn* const> team) {
  NetPacket packet = NetPacket::Create(PlayerMessage::BattleEnd);
  PushBattleEndTeam(packet, result, team);
  Send(packet);
}

void ServerRequest::RealmBattleEnd(BattleResult result, std::span<const BattleEndPawn* const> team) {
  NetPacket packet = NetPacket::Create(PlayerMessage::RealmBattleEnd);
  PushBattleEndTeam(packet, result, team);
  Send(packet);
}

void ServerRequest::BattleRecordKeyframe(KeyframeType type, int32_t battleId, const PacketProviderFunction& func) {
  if (!func) {
    Log::Error("BattleRecordKeyframe: no keyframe body for type {0}, nothing sent.", static_cast<int16_t>(type));
    return;
  }
  NetPacket packet = NetPacket::Create(PlayerMessage::BattleRecordKeyframe);
  packet.Push(static_cast<int16_t>(type));
  packet.Push(battleId);
  func(packet);
  Send(packet);
}

void ServerRequest::BattleUseTicket(BattleMode mode, int32_t chapter) {
  NetPacket packet = NetPacket::Create(PlayerMessage::BattleUseTicket);
  packet.Push(static_cast<int16_t>(mode));
  packet.Push(chapter);
  Send(packet, Block::Animated, PlayerMessage::BattleUseTicket);
}

void ServerRequest::RealmArtifactUse(RealmArtifactType type, int32_t data0, int32_t data1) {
  NetPacket packet = NetPacket::Create(PlayerMessage::RealmArtifactUse);
  packet.Push(static_cast<int32_t>(type));
  packet.Push(data0);
  packet.Push(data1);
  Send(packet, Block::Animated, PlayerMessage::RealmArtifactUse);
}

void ServerRequest::ExploreBattleResult(BattleResult result, const PacketProviderFunction& packBattleResult) {
  if (!packBattleResult) {
    Log::Error("ExploreBattleResult: no battle result block, nothing sent.");
    return;
  }
  NetPacket packet = NetPacket::Create(PlayerMessage::ExploreBattleResult);
  packet.Push(static_cast<int16_t>(result));
  packBattleResult(packet);
  Send(packet);
}

void ServerRequest::MazeBattleResult(BattleResult result, const PacketProviderFunction& packBattleResult) {
  if (!packBattleResult) {
    Log::Error("MazeBattleResult: no battle result block, nothing sent.");
    return;
  }
  NetPacket packet = NetPacket::Create(PlayerMessage::MazeBattleResult);
  packet.Push(static_cast<int16_t>(result));
  packBattleResult(packet);
  Send(packet);
}
