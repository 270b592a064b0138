#pragma once
// LocalMapMode: the state that the Maze and Explore caches share: the season's save
// record, the visited zones, the map's enemies, the hero and enemy-team life left in
// the run, and the queries over them. LocalMaze and LocalExplore derive from it with
// their own record types and messages; each instantiation has its own static state.
//
// Every handler reads its whole body before it changes anything, so a short body or a
// count the body cannot hold (NetReadPastEnd) leaves the cache as it was. A refilled
// record keeps the player id and key it was first stored with.
//
// Main thread only: the handlers run in the frame's message dispatch.

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <vector>

#include <tsl/ordered_map.h>

#include "platform/Component.h"
#include "platform/Routine.h"

class NetPacket;
class NetReader;
namespace Wrapper {
class Pawn;
}

// One battle pawn's end state, as the battle mode collects it for the result request.
struct MapModeBattlePawn {
  int32_t mPawnId = 0;
  int32_t mTeam = 0;
  int32_t mIndexInTeam = 0;
  float mHpFraction = 0.0f;  // 0 to 1
  float mCharge = 0.0f;
};

// Door states of a zone's door, in both modes.
enum class ExploreDoorState : int32_t { Locked = 0, Unlocked = 1, Opened = 2 };

// Leader is the mode's hero view (ExploreWrapper::Pawn, MazeWrapper::Pawn).
template <class Save, class Zone, class Enemy, class PawnState, class EnemyState, class Leader>
class LocalMapMode : public Component {
 public:
  using EnemyMap = tsl::ordered_map<int32_t, Enemy>;  // iterated in first-arrival order

  static const Save& saveData() { return mSaveData; }
  // Zone id below 1: the save data's current zone. Null when not visited.
  static const Zone* GetZoneInfo(int32_t zoneId);
  static const Zone* currentZone() { return GetZoneInfo(0); }
  static int32_t vistedZoneCount() { return static_cast<int32_t>(mZoneList.size()); }
  static bool gameOver() { return false; }
  static bool partyIsEmpty() { return false; }
  static bool saveUpdated() { return mSaveUpdated; }

  // The zone's enemies in arrival order; zone id below 1: the current zone.
  static std::vector<const Enemy*> GetZoneEnemys(int32_t zoneId);
  static const Enemy* GetEnemy(int32_t enemyId);
  static const EnemyMap& enemies() { return mEnemyList; }
  // Select ids of the cleared enemies that chose a skill, in arrival order.
  static std::vector<int32_t> GetExploreSkills();
  // Ordinary enemies of the current zone: all of them, or only the defeated ones.
  static int32_t GetCurrentEnemys(bool total);
  static bool IsBossUnlocked() { return GetCurrentEnemys(false) >= GetCurrentEnemys(true); }

  static const PawnState* GetPawnState(int32_t pawnId);
  static const std::map<int32_t, PawnState>& pawnStates() { return mPawnState; }
  static const EnemyState* GetEnemyState(int32_t enemyId);
  // The hero's HP as a fraction; 1 (full) without a stored state.
  static float GetPawnHpPercent(int32_t pawnId);
  static bool IsPawnAlive(int32_t pawnId) { return GetPawnHpPercent(pawnId) > 0.000001f; }
  // The four player slots of the battle about to start: a slot without a hero (or with
  // a hero of kind 0) gives 0, not 1.
  static std::array<float, 4> GetPlayerHpPercent(std::span<const Wrapper::Pawn* const> playerTeam);

  // The party's walker: a new hero view of the mode on every call, over a run copy of the
  // roster's first hero (hero id 1, the roster id as its source, recruited, no energy
  // spent, party order 0); null for an empty roster. The roster is not changed.
  static std::shared_ptr<Leader> GetExploreLeader();

  // The battle result block: the pawn count, then per pawn its id, team, index in team,
  // HP percentage and charge, each rounded to the nearest integer with halves to even.
  static void PackBattleResult(NetPacket& packet, std::span<const MapModeBattlePawn> pawns);

  // The season window is current and the run was set up.
  static bool IsHadInit() { return mSaveData.IsHadInit(); }

  // Save record zeroed, maps emptied, save flag cleared.
  static void ClearRun();

  void HandleSaveUpdate(NetReader& reader);
  void HandleZoneUpdate(NetReader& reader);
  void HandleEnemyUpdate(NetReader& reader);
  void HandleDataDelete(NetReader& reader);
  void HandlePawnStateUpdate(NetReader& reader);
  void HandleEnemyStateUpdate(NetReader& reader);
  void HandleEnemyStateDelete(NetReader& reader);

 protected:
  // Stores the party's map cell in the save record and sends the record with the mode's
  // message.
  static void SendLocation(int32_t x, int32_t y, void (*send)(const Save&));
  // The save sync: forgets a save whose window ran out, asks for the save with the mode's
  // message when it has not arrived since the last wake (or was forgotten), and ends once
  // it has arrived.
  static Routine SyncSave(void (*ask)());
  // Every enemy of the current zone (of any type) is defeated; true without enemies.
  static bool CurrentZoneCleared();

  static inline Save mSaveData;
  static inline std::map<int32_t, Zone> mZoneList;
  static inline EnemyMap mEnemyList;
  static inline std::map<int32_t, PawnState> mPawnState;
  static inline std::map<int32_t, EnemyState> mEnemyState;
  static inline bool mSaveUpdated = false;
};
