/*
 * Passes each screen call on to the callable installed for it. When none is set, the call is
 * reported to one shared log, with the screen's name and what happens instead, and the run carries
 * on.
 */
#include "mapmode/maze/MazeModeHooks.h"

#include <string_view>

#include "battle/MissingHookLog.h"

namespace {

// Built on the first report, so it does not depend on the order in which static objects start up.
MissingHookLog& AbsentMazeHooks() {
  static MissingHookLog log("MazeMode");
  return log;
}

void Missing(std::string_view screen, std::string_view instead) { AbsentMazeHooks().Report(screen, instead); }

}  // namespace

void MazeModeHooks::MainMenuVisible(bool visible) {
  if (mainMenuVisible) return mainMenuVisible(visible);
  Missing("map main menu", "the HUD stays as it is");
}

void MazeModeHooks::MainMenuRefresh() {
  if (mainMenuRefresh) return mainMenuRefresh();
  Missing("map main menu refresh", "the HUD shows the zone left");
}

void MazeModeHooks::PartyDashboardRefresh() {
  if (partyDashboardRefresh) return partyDashboardRefresh();
  Missing("party dashboard", "the party is not shown");
}

void MazeModeHooks::OpenGameOver() {
  if (openGameOver) return openGameOver();
  Missing("game-over screen", "the run's end is not offered");
}

// False is also the answer when no hook is installed.
bool MazeModeHooks::CloseGameOver() {
  if (closeGameOver) return closeGameOver();
  Missing("game-over screen", "none counts as open");
  return false;
}

// Clearing the log along with the hooks leaves no reports from an earlier setup.
void MazeModeHooks::Reset() {
  mainMenuVisible = nullptr;
  mainMenuRefresh = nullptr;
  partyDashboardRefresh = nullptr;
  openGameOver = nullptr;
  closeGameOver = nullptr;
  AbsentMazeHooks().Reset();
}
