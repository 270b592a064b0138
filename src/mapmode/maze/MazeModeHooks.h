#pragma once
// MazeModeHooks: the Maze run's screens that the controller shows, refreshes or closes
// and that sit above the map-mode libraries (see MapRunHooks).

#include <string_view>

#include "mapmode/MapRunHooks.h"

struct MazeModeHookNames {
  static constexpr std::string_view kOwner = "MazeMode";
  static constexpr std::string_view kMainMenuVisible = "MazeModeHooks::mainMenuVisible";
  static constexpr std::string_view kMainMenuRefresh = "MazeModeHooks::mainMenuRefresh";
  static constexpr std::string_view kPartyDashboardRefresh = "MazeModeHooks::partyDashboardRefresh";
  static constexpr std::string_view kOpenGameOver = "MazeModeHooks::openGameOver";
  static constexpr std::string_view kCloseGameOver = "MazeModeHooks::closeGameOver";
};

class MazeModeHooks : public MapRunHooks<MazeModeHookNames> {};
