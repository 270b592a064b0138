#pragma once
// UISystemMazeMainMenu: the head-up menu of a Maze run, the object "MainMenu" under the
// HUD root "MapUI" of the base scene "MazeBase" (template "Prefabs/Maze/MazeMainMenu"),
// over the map modes' shared MapMainMenu. The Maze's own: the boss banner counts the
// event groups passed in the zone ("explore_boss_progress") until the boss wakes
// ("explore_boss_unlocked"), a second label counts the chapter's zones still before the
// boss ("maze_boss_progress", "legion_catalog_completed" at none), the auto button glows
// while the menu shows and auto-run is off or paused, and both the artifact button and
// the level block open the run's info screen. The run calls Refresh after the party has
// entered a zone. The mode's side is read through virtuals tests can answer. Main
// thread only.

#include <cstdint>
#include <string_view>

#include "battle/modes/BattleModeMaze.h"
#include "mapmode/MapModeMainMenu.h"
#include "mapmode/maze/MazeAgent.h"
#include "mapmode/maze/MazeController.h"
#include "mapmode/maze/MazeMode.h"
#include "state/LocalMaze.h"

class UISystemMazeMainMenu : public MapModeMainMenu<MazeMode, MazeController, BattleModeMaze, LocalMaze> {
  using Base = MapModeMainMenu<MazeMode, MazeController, BattleModeMaze, LocalMaze>;

 public:
  static constexpr std::string_view kTemplatePath = "Prefabs/Maze/MazeMainMenu";

  UISystemMazeMainMenu();

  // The zones-left label again (the run has entered a zone).
  void Refresh() { RefreshBossCount(); }

  // ---- Read back by tests
  int32_t bossProgress() const { return mBossProgress; }
  int32_t cachedEventProgress() const { return cachedProgress(); }

  static void Register();

 protected:
  void Init() override;
  void PostInit() override;

  // ---- The mode's side
  bool CurrentZoneIsRevive() const override;

 private:
  void RefreshBossProgress() final;
  void RefreshBossCount();

  int32_t mBossProgress = -1;
  Ref<Text> mLabelBossCount;
};
