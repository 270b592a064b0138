#pragma once
// LocalExplore: the client's copy of the player's Explore season: the save record with
// its time window, the visited zones, the map's enemies and the life left in the run
// (see LocalMapMode). The door of the furthest zone unlocks once nothing on it is
// Idle; heroes of rarity 5 and up may enter.
//
// State is process-wide and static. The component comes with the scenes: when its
// object wakes it clears everything and subscribes its handlers on the world
// connection; logout clears everything too. Main thread only.

#include <functional>
#include <utility>

#include "core/Hook.h"
#include "model/ExploreEnemyInfo.h"
#include "model/ExploreEnemyState.h"
#include "model/ExplorePawnState.h"
#include "model/ExploreSaveData.h"
#include "model/ExploreZoneInfo.h"
#include "state/LocalMapMode.h"

namespace ExploreWrapper {
class Pawn;
}

class LocalExplore : public LocalMapMode<DataStructure::ExploreSaveData, DataStructure::ExploreZoneInfo,
                                         DataStructure::ExploreEnemyInfo, DataStructure::ExplorePawnState,
                                         DataStructure::ExploreEnemyState, ExploreWrapper::Pawn> {
 public:
  static constexpr int16_t kMinPawnRarity = 5;

  static ExploreDoorState GetDoorState(int32_t nextZoneId);
  static int32_t MinPawnRarity() { return kMinPawnRarity; }
  static bool IsPawnEnable(const Wrapper::Pawn& pawn);

  // Stores the map cell and sends it with the current zone.
  static void UpdateLocation(int32_t x, int32_t y);
  // Clears a save that is no longer initialised, then asks for the run (input blocked
  // until the reply).
  static void LoadBattle();
  // Stepped once per frame by its runner: asks for the save data when it has not arrived
  // since the last wake or its window has run out, and ends once it has arrived.
  static Routine SyncSaveUpdate();

  // Opens the Explore entrance screen over the tray's adventure tab.
  static void SetEntranceOpener(std::function<void()> opener) { mEntranceOpener = std::move(opener); }
  // The castle session started (origin and destination as their numbers): back from
  // Explore (4) with no destination (0) the entrance opens. Nothing is sent.
  static void OnCastleSessionStart(int32_t from, int32_t toDest);

  static void ClearAll() { ClearRun(); }
  void OnLogout() { ClearAll(); }

  static void Register();

 protected:
  void Awake() override;

 private:
  static inline Hook<void()> mEntranceOpener{"LocalExplore::mEntranceOpener"};
};
