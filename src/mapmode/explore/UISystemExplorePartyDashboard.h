#pragma once
// UISystemExplorePartyDashboard: the party's four slots on the Explore map, a HUD screen
// of the base scene "ExploreBase" (template "Prefabs/Explore/ExplorePartyDashboard"),
// found by the run under its HUD root as "PartyDashboard": the active team with its
// Explore health, a tap opening the Explore barracks (see MapSeasonPartyDashboard). The
// run redraws it through ExploreModeHooks::partyDashboardRefresh. Main thread only.

#include <string_view>

#include "mapmode/MapSeasonPartyDashboard.h"
#include "state/LocalExplore.h"

class UISystemExplorePartyDashboard : public MapSeasonPartyDashboard<UISystemExplorePartyDashboard, LocalExplore> {
 public:
  static constexpr std::string_view kTypeName = "UISystemExplorePartyDashboard";
  static constexpr std::string_view kTemplatePath = "Prefabs/Explore/ExplorePartyDashboard";
  static constexpr const char* kBarracksScreen = "UISystemExploreBarracks";
  static constexpr const char* kBarracksScene = "ExploreBarracks";
};
