#pragma once
// The requests of battles, the map modes, the Legion and Xarena modes that write records
// of the player data model, name heroes by their views (Wrapper::Pawn, model/PawnView.h)
// or take the model's battle enums. They reopen the ServerRequest namespace of
// net/ServerRequest.h.

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

class NetPacket;
enum class BattleMode : int16_t;
enum class BattleResult : int16_t;
enum class KeyframeType : int16_t;
enum class RealmArtifactType : int32_t;
namespace DataStructure {
class BattleDamageReport;
class ExploreSaveData;
class LegionBattleStat;
class LegionPawn;
class MazeSaveData;
class MultiTeamBattlePawnData;
class RealmEncounterInstance;
class RealmSaveState;
}  // namespace DataStructure
namespace Wrapper {
class Pawn;
}

namespace ServerRequest {

// Pushes one record's body into the packet under construction.
using PacketProviderFunction = std::function<void(NetPacket& packet)>;

// What the battle-end requests read of a hero of the player's side; the battle's hero
// implements it. The requests read it while they build and keep nothing.
class BattleEndPawn {
 public:
  virtual int32_t heroId() const = 0;  // id of the hero's view
  // The 42-byte hero statistics block.
  virtual void WriteStatsToNetPacket(NetPacket& packet) const = 0;

 protected:
  ~BattleEndPawn() = default;
};

// ---- Battles -------------------------------------------------------------------------
// The result and, per hero of the player's side in list order, its id and statistics.
// A null entry is left out of the count and the list.
void BattleEnd(BattleResult result, std::span<const BattleEndPawn* const> team);
// The type and recording unit, then the body `func` pushes; an empty func sends nothing.
void BattleRecordKeyframe(KeyframeType type, int32_t battleId, const PacketProviderFunction& func);
void BattleDamageReport(int32_t kind, int32_t abi, int16_t id, int16_t team,
                        const DataStructure::BattleDamageReport& report);
void BattleUseTicket(BattleMode mode, int32_t chapter);

// ---- Realm ---------------------------------------------------------------------------
// The count of heroes, then each hero's id; null entries are left out.
void RealmParticipate(std::span<const Wrapper::Pawn* const> brigade);
void RealmBattleStart(const DataStructure::RealmEncounterInstance& encounter);
// The layout of BattleEnd under the Realm's identifier.
void RealmBattleEnd(BattleResult result, std::span<const BattleEndPawn* const> team);
// Exactly four hero ids, one per party slot; 0 for a slot without a hero (null, or
// past the end of `party`).
void RealmPartyUpdate(std::span<const Wrapper::Pawn* const> party);
void RealmPartyStrategyUpdate(const Wrapper::Pawn& pawn, int16_t presetIndex);
// The current zone and the two location coordinates of the save state as they stand.
void RealmUpdateState(const DataStructure::RealmSaveState& saveState);
void RealmReviveAlly(std::span<const Wrapper::Pawn* const> list);
void RealmArtifactUse(RealmArtifactType type, int32_t data0, int32_t data1);

// ---- Explore and Maze ----------------------------------------------------------------
// The battle results write the result, then hand the packet to `packBattleResult` (the
// mode cache's PackBattleResult), which appends the block of every hero in the battle;
// without it nothing is sent.
void ExploreLocationUpdate(const DataStructure::ExploreSaveData& saveData);
void ExploreBattleResult(BattleResult result, const PacketProviderFunction& packBattleResult);
void MazeLocationUpdate(const DataStructure::MazeSaveData& saveData);
void MazeBattleResult(BattleResult result, const PacketProviderFunction& packBattleResult);

// ---- Arena, challenge, Legion and Xarena ---------------------------------------------
void LegionParticipate(std::span<const Wrapper::Pawn* const> legionTeam);
void LegionBattleVictory(std::span<const DataStructure::LegionBattleStat> playerTeamStats);
void LegionBattleDefeated(std::span<const DataStructure::LegionBattleStat> enemyTeamStats);
void LegionPawnSkillSync(const DataStructure::LegionPawn& pawn);
void LegionPawnStrategySync(const DataStructure::LegionPawn& pawn);
// The rounds played: their results, then per round the player's side of that round
// (entries present with side 1), each as hero id and statistics. Nothing is sent when
// `result` or `teams` holds fewer than battleRound rounds.
void RequestXarenaBattleEnd(int32_t battleRound, std::span<const BattleResult> result,
                            std::span<const std::vector<const DataStructure::MultiTeamBattlePawnData*>> teams);

// ---- Account, heroes, teams and server -----------------------------------------------
void ResonatingCrystalSlotSetPawn(int32_t slot, const Wrapper::Pawn& pawn);

}  // namespace ServerRequest
