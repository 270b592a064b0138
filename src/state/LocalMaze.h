#pragma once
// LocalMaze: the client's copy of the player's Maze season: the save record with its
// time window, the visited zones, the map's enemies, the life left in the run (see
// LocalMapMode) and the event group of the current zone. Zone ids are keys of the Maze
// chapter table, which numbers zones across chapters; the chapter-local numbering is
// reached through switchZoneId.
//
// State is process-wide and static. The component comes with the scenes: when its
// object wakes it clears everything and subscribes its handlers on the world
// connection; logout clears everything too. Main thread only.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "core/Hook.h"
#include "model/MazeEnemyInfo.h"
#include "model/MazeEnemyState.h"
#include "model/MazeGroupData.h"
#include "model/MazePawnState.h"
#include "model/MazeSaveData.h"
#include "model/MazeZoneInfo.h"
#include "state/LocalMapMode.h"

namespace MazeWrapper {
class Pawn;
}

namespace Wrapper {
class Gear;
}

class LocalMaze
    : public LocalMapMode<DataStructure::MazeSaveData, DataStructure::MazeZoneInfo, DataStructure::MazeEnemyInfo,
                          DataStructure::MazePawnState, DataStructure::MazeEnemyState, MazeWrapper::Pawn> {
 public:
  static const DataStructure::MazeGroupData& groupData() { return mGroupData; }
  static bool mazeFinished() { return mMazeFinished; }

  // With isIndex: a chapter-table key to its chapter-local zone id. Without: a zone id
  // of the current chapter to its key. The id itself when no row answers.
  static int32_t switchZoneId(int32_t zoneId, bool isIndex);
  static int32_t zoneId() { return switchZoneId(mSaveData.mZoneId, true); }
  static bool isCurrentZone() { return mSaveData.mZoneId == mSaveData.mMaxZoneId; }

  static ExploreDoorState GetDoorState(int32_t nextZoneId);
  // The star level of the current zone's chapter row; 0 without a row.
  static int32_t MinPawnRarity();
  static bool IsPawnEnable(const Wrapper::Pawn& pawn);

  // Event groups of the current zone: all of them, or those up to the current group.
  // 0 when the current group has no row.
  static int32_t GetEventProgress(bool total);
  // Zones of the current chapter still to clear before the boss.
  static int32_t GetBossProgress();
  // The skills chosen after victories, as level-1 gear of the skill rows.
  static std::vector<std::shared_ptr<Wrapper::Gear>> GetMazeSkills();
  // The enemy team's four HP fractions; none without a stored state.
  static std::optional<std::array<float, 4>> GetEnemyHpPercent(int32_t enemyId);
  // The heroes of the enemy-table row's members; none without a row.
  static std::optional<std::vector<std::shared_ptr<Wrapper::Pawn>>> GetEnemyPawns(int32_t enemyId);
  // The tray's notice: the Maze is unlocked and its run is not set up or not finished.
  static bool IsNeedBubble();

  // Opens the Maze entrance screen over the tray's adventure tab.
  static void SetEntranceOpener(std::function<void()> opener) { mEntranceOpener = std::move(opener); }
  // The castle session started (origin and destination as their numbers): back from the
  // Maze (5) with no destination (0) the entrance opens. Nothing is sent.
  static void OnCastleSessionStart(int32_t from, int32_t toDest);

  static void UpdateLocation(int32_t x, int32_t y);
  static void LoadBattle();
  static Routine SyncSaveUpdate();

  // The run cleared and the group's identity fields zeroed; mazeFinished stays.
  static void ClearAll();

  // At logout: everything, mazeFinished included.
  static void Clear() {
    ClearAll();
    mMazeFinished = false;
  }

  void HandleGroupUpdate(NetReader& reader);
  void OnLogout() { Clear(); }

  static void Register();

 protected:
  void Awake() override;

 private:
  static inline DataStructure::MazeGroupData mGroupData;
  static inline bool mMazeFinished = false;
  static inline Hook<void()> mEntranceOpener{"LocalMaze::mEntranceOpener"};
};
