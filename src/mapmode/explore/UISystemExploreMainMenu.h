#pragma once
// UISystemExploreMainMenu: the head-up menu of an Explore run, the object "MainMenu" under
// the HUD root "MapUI" of the base scene "ExploreBase" (template
// "Prefabs/Explore/ExploreMainMenu"), over the map modes' shared MapMainMenu. Explore's
// own: the boss banner counts the zone's enemies defeated ("explore_boss_progress") until
// the boss wakes ("explore_boss_unlocked", with "Unlock" played once), a line shows the
// door entries left ("explore_entry_door_times"), written at start and after each zone
// enter (Refresh) only, and the auto button has no glow. Closing leaves the run outside
// a battle, gives up an Explore battle as a defeat and does nothing during another
// mode's battle. Both the artifact button and the level block open the run's info.
// Main thread only.

#include <cstdint>
#include <string_view>

#include "battle/modes/BattleModeExplore.h"
#include "mapmode/MapModeMainMenu.h"
#include "mapmode/explore/ExploreAgent.h"
#include "mapmode/explore/ExploreController.h"
#include "mapmode/explore/ExploreMode.h"
#include "state/LocalExplore.h"

class UISystemExploreMainMenu
    : public MapModeMainMenu<ExploreMode, ExploreController, BattleModeExplore, LocalExplore> {
  using Base = MapModeMainMenu<ExploreMode, ExploreController, BattleModeExplore, LocalExplore>;

 public:
  static constexpr std::string_view kTemplatePath = "Prefabs/Explore/ExploreMainMenu";

  UISystemExploreMainMenu();

  // The door entries again (the run has entered a zone).
  void Refresh() { RefreshEntryTimes(); }

  static void Register();

 protected:
  void Init() override;
  void PostInit() override;
  bool CurrentZoneIsRevive() const override;

 private:
  void RefreshBossProgress() final { RefreshZoneBossProgress(&LocalExplore::GetCurrentEnemys); }
  void RefreshEntryTimes();

  Ref<Text> mLabelEntryTimes;
};
