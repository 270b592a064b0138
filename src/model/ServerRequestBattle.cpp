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

using ServerRequest::BattleEndPawn;

// Result, count of present heroes, then each hero's id and statistics block.
struct BattleEndTeam {
  BattleResult mResult;
  // A view of the caller's list, not a copy, so the list must outlive the writing of the packet.
  std::span<const BattleEndPawn* const> mTeam;
  void Write(NetPacket& packet) const {
    packet.Push(static_cast<int16_t>(mResult));
    // The count precedes the blocks on the wire, so the list is walked twice. Both walks must skip
    // the same null entries: a list of hero, null, hero writes 2 and then two blocks.
    int16_t count = 0;
    for (const BattleEndPawn* pawn : mTeam)
      if (pawn != nullptr) ++count;
    packet.Push(count);
    for (const BattleEndPawn* pawn : mTeam) {
      if (pawn == nullptr) continue;
      packet.Push(pawn->heroId());
      pawn->WriteStatsToNetPacket(packet);
    }
  }
};

}  // namespace

// ---- Battles ----------------------------------------------------------------------------

// The result and, per hero of the player's side in list order, its id and statistics.
void ServerRequest::BattleEnd(BattleResult result, std::span<const BattleEndPawn* const> team) {
  Request(PlayerMessage::BattleEnd, Block::None, BattleEndTeam{result, team});
}

void ServerRequest::BattleRecordKeyframe(KeyframeType type, int32_t battleId, const PacketProviderFunction& func) {
  // Without the callback the message would lack its body, so the call is logged and dropped.
  if (!func) {
    Log::Error("BattleRecordKeyframe: no keyframe body for type {0}, nothing sent.", static_cast<int16_t>(type));
    return;
  }
  // The callback comes last: its bytes follow the 16-bit type and the battle id.
  Request(PlayerMessage::BattleRecordKeyframe, Block::None, static_cast<int16_t>(type), battleId, func);
}

void ServerRequest::BattleUseTicket(BattleMode mode, int32_t chapter) {
  // The mode is narrowed to 16 bits while the chapter keeps its 32.
  Request(PlayerMessage::BattleUseTicket, Block::Animated, static_cast<int16_t>(mode), chapter);
}

void ServerRequest::BattleDamageReport(int32_t kind, int32_t abi, int16_t id, int16_t team,
                                       const DataStructure::BattleDamageReport& report) {
  Request(PlayerMessage::BattleDamageReport, Block::None, kind, abi, id, team, report);
}

// ---- Realm ------------------------------------------------------------------------------

void ServerRequest::RealmParticipate(std::span<const Wrapper::Pawn* const> brigade) {
  Request(PlayerMessage::RealmParticipate, Block::None, PresentIds(brigade));
}

void ServerRequest::RealmBattleStart(const DataStructure::RealmEncounterInstance& encounter) {
  // Only the id goes out; the encounter's placement is left out of the message.
  Request(PlayerMessage::RealmBattleStart, Block::None, encounter.mID);
}

void ServerRequest::RealmBattleEnd(BattleResult result, std::span<const BattleEndPawn* const> team) {
  // Same body as BattleEnd, under the Realm's own message number.
  Request(PlayerMessage::RealmBattleEnd, Block::None, BattleEndTeam{result, team});
}

// Writes four ids with no count, because the position of an id is its party slot. A party of A,
// null, B goes out as A, 0, B, 0, and entries past the fourth are ignored.
void ServerRequest::RealmPartyUpdate(std::span<const Wrapper::Pawn* const> party) {
  NetPacket packet = NetPacket::Create(PlayerMessage::RealmPartyUpdate);
  for (std::size_t slot = 0; slot < 4; ++slot) {
    // The size is tested before indexing, so a party shorter than four is padded with empty slots.
    const Wrapper::Pawn* pawn = slot < party.size() ? party[slot] : nullptr;
    packet.Push(pawn != nullptr ? pawn->id() : int32_t{0});
  }
  Send(packet);
}

void ServerRequest::RealmPartyStrategyUpdate(const Wrapper::Pawn& pawn, int16_t presetIndex) {
  // The preset is looked up before anything is sent, since the request below dereferences it.
  const DataStructure::BattleStrategy* strategy = pawn.GetStrategy(presetIndex);
  if (strategy == nullptr) {
    Log::Error("RealmPartyStrategyUpdate: the hero has no strategy preset {0}, nothing sent.", presetIndex);
    return;
  }
  Request(PlayerMessage::RealmPartyStrategyUpdate, Block::None, pawn.id(), presetIndex, *strategy);
}

void ServerRequest::RealmUpdateState(const DataStructure::RealmSaveState& saveState) {
  // Of the whole save state only the current zone and the party's cell are sent, x before y.
  Request(PlayerMessage::RealmUpdateState, Block::None, saveState.mCurrentZone, saveState.mLocation[0],
          saveState.mLocation[1]);
}

void ServerRequest::RealmReviveAlly(std::span<const Wrapper::Pawn* const> list) {
  Request(PlayerMessage::RealmReviveAlly, Block::Animated, PresentIds(list));
}

void ServerRequest::RealmArtifactUse(RealmArtifactType type, int32_t data0, int32_t data1) {
  // The artifact type goes out as 32 bits, unlike the battle results and modes, which are cast to
  // 16.
  Request(PlayerMessage::RealmArtifactUse, Block::Animated, static_cast<int32_t>(type), data0, data1);
}

// ---- Explore and Maze -------------------------------------------------------------------

void ServerRequest::ExploreLocationUpdate(const DataStructure::ExploreSaveData& saveData) {
  Request(PlayerMessage::ExploreLocationUpdate, Block::None, saveData.mZoneId, saveData.mPositionX,
          saveData.mPositionY);
}

void ServerRequest::MazeLocationUpdate(const DataStructure::MazeSaveData& saveData) {
  Request(PlayerMessage::MazeLocationUpdate, Block::None, saveData.mZoneId, saveData.mPositionX, saveData.mPositionY);
}

// The result, then the block of every hero in the battle that the mode cache pushes.
void ServerRequest::ExploreBattleResult(BattleResult result, const PacketProviderFunction& packBattleResult) {
  if (!packBattleResult) {
    Log::Error("ExploreBattleResult: no battle result block, nothing sent.");
    return;
  }
  // The 16-bit result must come before the callback's block.
  Request(PlayerMessage::ExploreBattleResult, Block::None, static_cast<int16_t>(result), packBattleResult);
}

void ServerRequest::MazeBattleResult(BattleResult result, const PacketProviderFunction& packBattleResult) {
  if (!packBattleResult) {
    Log::Error("MazeBattleResult: no battle result block, nothing sent.");
    return;
  }
  Request(PlayerMessage::MazeBattleResult, Block::None, static_cast<int16_t>(result), packBattleResult);
}

// ---- Arena, challenge, Legion and Xarena -----------------------------------------------

void ServerRequest::LegionParticipate(std::span<const Wrapper::Pawn* const> legionTeam) {
  Request(PlayerMessage::LegionParticipate, Block::Animated, PresentIds(legionTeam));
}

// The Legion battle-end records are written whole with no count.
void ServerRequest::LegionBattleVictory(std::span<const DataStructure::LegionBattleStat> playerTeamStats) {
  // A victory has no aborted word: the statistics follow the result directly. LegionBattleDefeated
  // uses the same message with that extra word in between.
  Request(PlayerMessage::LegionBattleEnd, Block::None, static_cast<int16_t>(BattleResult::Victory),
          Uncounted(playerTeamStats));
}

// A defeat that was not aborted (0).
void ServerRequest::LegionBattleDefeated(std::span<const DataStructure::LegionBattleStat> enemyTeamStats) {
  // Typed as int16_t because a bare 0 would be a 32-bit int.
  Request(PlayerMessage::LegionBattleEnd, Block::None, static_cast<int16_t>(BattleResult::Defeat), int16_t{0},
          Uncounted(enemyTeamStats));
}

void ServerRequest::LegionPawnSkillSync(const DataStructure::LegionPawn& pawn) {
  // The id is the one inside the nested instance; the ultra comes next, then the passives without
  // a count.
  Request(PlayerMessage::LegionPawnSkillSync, Block::None, pawn.mInstance.mID, pawn.mUltra, Uncounted(pawn.mPassives));
}

void ServerRequest::LegionPawnStrategySync(const DataStructure::LegionPawn& pawn) {
  // The chosen strategy index precedes the strategies themselves, which also go without a count.
  Request(PlayerMessage::LegionPawnStrategySync, Block::None, pawn.mInstance.mID, pawn.mStrategyIndex,
          Uncounted(pawn.mInstance.mStrategy));
}

// Checks the whole input before creating the packet, so a refused call sends nothing. The body is
// the round count, the results of all rounds, then for each round a hero count and that many hero
// blocks.
void ServerRequest::RequestXarenaBattleEnd(
    int32_t battleRound, std::span<const BattleResult> result,
    std::span<const std::vector<const DataStructure::MultiTeamBattlePawnData*>> teams) {
  // A negative number cast straight to size_t would become huge, so it counts as zero rounds here.
  const std::size_t rounds = battleRound > 0 ? static_cast<std::size_t>(battleRound) : 0;
  // Longer lists are accepted and their surplus ignored; shorter ones are refused, since the loops
  // below index both up to the round count. Three rounds with two results stops here.
  if (rounds > result.size() || rounds > teams.size()) {
    Log::Error("XarenaBattleEnd: {0} rounds but {1} results and {2} teams, nothing sent.", battleRound, result.size(),
               teams.size());
    return;
  }
  // One test serves the view check, the count and the writing, which keeps the count equal to the
  // blocks written. Null entries and heroes of teams other than 1 are left out.
  auto sent = [](const DataStructure::MultiTeamBattlePawnData* entry) {
    return entry != nullptr && entry->mBattleInfo.mTeam == 1;
  };
  // Looks for missing views in advance because the writing loop calls id() on each view. An entry
  // that will not be sent may lack one.
  for (std::size_t i = 0; i < rounds; ++i)
    for (const DataStructure::MultiTeamBattlePawnData* entry : teams[i])
      if (sent(entry) && entry->mPawn == nullptr) {
        // The round number logged counts from 0.
        Log::Error("XarenaBattleEnd: a hero of round {0} has no view, nothing sent.", i);
        return;
      }

  NetPacket packet = NetPacket::Create(PlayerMessage::XarenaBattleEnd);
  packet.Push(battleRound);
  // Results form a block of their own ahead of the teams; they are not interleaved with them.
  for (std::size_t i = 0; i < rounds; ++i) packet.Push(static_cast<int16_t>(result[i]));
  for (std::size_t i = 0; i < rounds; ++i) {
    // Starts afresh for each round; a round with nobody to send still writes its 0.
    int16_t count = 0;
    for (const DataStructure::MultiTeamBattlePawnData* entry : teams[i])
      if (sent(entry)) ++count;
    packet.Push(count);
    for (const DataStructure::MultiTeamBattlePawnData* entry : teams[i]) {
      if (!sent(entry)) continue;
      // The id comes from the hero's view, the statistics from the battle entry.
      packet.Push(entry->mPawn->id());
      entry->WriteStatsToNetPacket(packet);
    }
  }
  Send(packet);
}

// ---- Account, heroes, teams and server ---------------------------------------------

void ServerRequest::ResonatingCrystalSlotSetPawn(int32_t slot, const Wrapper::Pawn& pawn) {
  // The slot number goes first, then the hero's id.
  Request(PlayerMessage::ResonatingCrystalSlotSetPawn, Block::Animated, slot, pawn.id());
}
