#pragma once
// MapRunHooks: the slots through which a map mode's run controller reaches the run's
// screens that sit above the map-mode libraries (the HUD's main menu and party dashboard,
// the game-over screen). The client's start-up fills each slot; an empty slot logs once
// what could not be done and the run goes on without the screen. Each mode names its
// slots by a struct of literals:
//   class MazeModeHooks : public MapRunHooks<MazeModeHookNames> {};
// Main thread only.

#include <string_view>

#include "battle/MissingHookLog.h"
#include "core/Hook.h"

template <class Names>
class MapRunHooks {
 public:
  // The HUD's main menu shows or hides, or shows the zone again after a zone change.
  static inline Hook<void(bool visible)> mainMenuVisible{Names::kMainMenuVisible};
  static inline Hook<void()> mainMenuRefresh{Names::kMainMenuRefresh};
  // The party dashboard shows the party again.
  static inline Hook<void()> partyDashboardRefresh{Names::kPartyDashboardRefresh};
  // Opens the game-over screen.
  static inline Hook<void()> openGameOver{Names::kOpenGameOver};
  // Closes an open game-over screen with a linger of 2 s; false when none is open.
  static inline Hook<bool()> closeGameOver{Names::kCloseGameOver};

  // Run the hook or log its absence once.
  static void MainMenuVisible(bool visible) {
    if (mainMenuVisible) return mainMenuVisible(visible);
    Missing("map main menu", "the HUD stays as it is");
  }
  static void MainMenuRefresh() {
    if (mainMenuRefresh) return mainMenuRefresh();
    Missing("map main menu refresh", "the HUD shows the zone left");
  }
  static void PartyDashboardRefresh() {
    if (partyDashboardRefresh) return partyDashboardRefresh();
    Missing("party dashboard", "the party is not shown");
  }
  static void OpenGameOver() {
    if (openGameOver) return openGameOver();
    Missing("game-over screen", "the run's end is not offered");
  }
  static bool CloseGameOver() {
    if (closeGameOver) return closeGameOver();
    Missing("game-over screen", "none counts as open");
    return false;
  }

  // Every hook empty and every absence logged again; for tests.
  static void Reset() {
    mainMenuVisible = nullptr;
    mainMenuRefresh = nullptr;
    partyDashboardRefresh = nullptr;
    openGameOver = nullptr;
    closeGameOver = nullptr;
    Absent().Reset();
  }

 private:
  static MissingHookLog& Absent() {
    static MissingHookLog log(Names::kOwner);
    return log;
  }
  static void Missing(std::string_view screen, std::string_view instead) { Absent().Report(screen, instead); }
};
