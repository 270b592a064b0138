#pragma once
// MazeLargeTreasure: the large treasure of the furthest zone reached, standing in the
// event group's room while the group is rewarded (see MapChest). A tap on its marker
// asks the server to open it for the current zone index (MazeOpenTreasure, input blocked
// until the reply); the reply lists the rewards, shown in the collected-loot popup, and
// the chest opens. Accepting the popup in the chapter's last zone before the boss opens
// the Maze finished screen. Main thread only.

#include <vector>

#include "mapmode/MapChest.h"
#include "mapmode/maze/MazeMapObject.h"
#include "tables/MerchInfo.h"

class NetReader;

class MazeLargeTreasure : public MapChest<MazeMapObject> {
 public:
  static constexpr const char* kLootTitleKey = "title_get_merchs";
  static constexpr const char* kFinishedScreen = "UISystemMazeFinished";
  static constexpr const char* kFinishedScene = "MazeFinished";

  void OnTapped() override;
  // The reply: an i16 count, then that many i32 keys of the Maze reward table. Keys
  // without a row are skipped; a count the body cannot hold shows no rewards. The chest
  // opens in every case: the server has opened it.
  void HandleMazeOpenTreasure(NetReader& reader);
  // The rewards of the reply, in reply order (keys without a row left out); empty when
  // the body cannot hold its count.
  static std::vector<MerchInfo> ReadLoot(NetReader& reader);
  // The loot popup was accepted: the finished screen when no zone is left before the boss.
  static void OnLootAccepted();

  static void Register();

 protected:
  void Awake() override;

 private:
  static constexpr const char* kLogOwner = "MazeLargeTreasure";
};
