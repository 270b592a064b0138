#pragma once
// RealmModeHooks: the Realm map screens the mode controller opens and refreshes that sit
// above the map-mode libraries or are not in this build yet (the HUD's main menu and
// party dashboard, the game-over, run barracks, talent picker and obtainable picker
// screens). The client's start-up fills each slot whose screen exists; an empty slot
// logs once what could not be done and the mode goes on without the screen. Main
// thread only.

#include <cstdint>
#include <vector>

#include "core/Hook.h"
#include "model/RealmObtainable.h"
#include "model/TalentInstance.h"

class RealmModeHooks {
 public:
  // The HUD's main menu shows or hides.
  static inline Hook<void(bool visible)> mainMenuVisible{"RealmModeHooks::mainMenuVisible"};
  // The party dashboard shows the party again.
  static inline Hook<void()> partyDashboardRefresh{"RealmModeHooks::partyDashboardRefresh"};
  // Opens the game-over screen.
  static inline Hook<void()> openGameOver{"RealmModeHooks::openGameOver"};
  // Closes an open game-over screen with a linger of 2 s; false when none is open.
  static inline Hook<bool()> closeGameOver{"RealmModeHooks::closeGameOver"};
  // Opens the run barracks; barracksOpen tells whether one is open.
  static inline Hook<void()> openBarracks{"RealmModeHooks::openBarracks"};
  static inline Hook<bool()> barracksOpen{"RealmModeHooks::barracksOpen"};
  // Opens the talent picker with the options.
  static inline Hook<void(const std::vector<DataStructure::TalentInstance>& options)> openTalentPicker{
      "RealmModeHooks::openTalentPicker"};
  // Opens the obtainable picker with a chest's choices and common rewards.
  static inline Hook<void(int32_t encounterId, const std::vector<DataStructure::RealmObtainable>& choices,
                          const std::vector<DataStructure::RealmObtainable>& commons)>
      openObtainablePicker{"RealmModeHooks::openObtainablePicker"};

  // Run the hook or log its absence once.
  static void MainMenuVisible(bool visible);
  static void PartyDashboardRefresh();
  static void OpenGameOver();
  static bool CloseGameOver();
  static void OpenBarracks();
  static bool BarracksOpen();
  static void OpenTalentPicker(const std::vector<DataStructure::TalentInstance>& options);
  static void OpenObtainablePicker(int32_t encounterId, const std::vector<DataStructure::RealmObtainable>& choices,
                                   const std::vector<DataStructure::RealmObtainable>& commons);

  // Every hook empty and every absence logged again; for tests.
  static void Reset();
};
