#pragma once
// MazeModeHooks: the Maze run's screens that the controller shows, refreshes or closes
// and that sit above the map-mode libraries (the HUD's main menu and party dashboard,
// the game-over screen). The client's start-up fills each slot; an empty slot logs once
// what could not be done and the run goes on without the screen. Main thread only.

#include "core/Hook.h"

class MazeModeHooks {
 public:
  // The HUD's main menu shows or hides, or shows the zone again after a zone change.
  static inline Hook<void(bool visible)> mainMenuVisible{"MazeModeHooks::mainMenuVisible"};
  static inline Hook<void()> mainMenuRefresh{"MazeModeHooks::mainMenuRefresh"};
  // The party dashboard shows the party again.
  static inline Hook<void()> partyDashboardRefresh{"MazeModeHooks::partyDashboardRefresh"};
  // Opens the game-over screen.
  static inline Hook<void()> openGameOver{"MazeModeHooks::openGameOver"};
  // Closes an open game-over screen with a linger of 2 s; false when none is open.
  static inline Hook<bool()> closeGameOver{"MazeModeHooks::closeGameOver"};

  // Run the hook or log its absence once.
  static void MainMenuVisible(bool visible);
  static void MainMenuRefresh();
  static void PartyDashboardRefresh();
  static void OpenGameOver();
  static bool CloseGameOver();

  // Every hook empty and every absence logged again; for tests.
  static void Reset();
};
