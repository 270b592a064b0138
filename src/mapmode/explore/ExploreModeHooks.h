#pragma once
// ExploreModeHooks: the Explore run's screens that the controller shows, refreshes or
// closes and that sit above the map-mode libraries (see MapRunHooks).

#include <string_view>

#include "mapmode/MapRunHooks.h"

struct ExploreModeHookNames {
  static constexpr std::string_view kOwner = "ExploreMode";
  static constexpr std::string_view kMainMenuVisible = "ExploreModeHooks::mainMenuVisible";
  static constexpr std::string_view kMainMenuRefresh = "ExploreModeHooks::mainMenuRefresh";
  static constexpr std::string_view kPartyDashboardRefresh = "ExploreModeHooks::partyDashboardRefresh";
  static constexpr std::string_view kOpenGameOver = "ExploreModeHooks::openGameOver";
  static constexpr std::string_view kCloseGameOver = "ExploreModeHooks::closeGameOver";
};

class ExploreModeHooks : public MapRunHooks<ExploreModeHookNames> {};
