#pragma once
// UISystemExplorePartyDashboard: the party's four slots on the Explore map, a HUD screen
// of the base scene "ExploreBase" (template "Prefabs/Explore/ExplorePartyDashboard"),
// found by the run under its HUD root as "PartyDashboard". Explore fights with the
// account's active team, so the slots show that team's heroes, each with its remaining
// Explore health as its energy bar (greyed out once the hero has fallen); a tap opens
// the Explore barracks. The run redraws it through ExploreModeHooks::partyDashboardRefresh;
// the rest is MapPartyDashboard's. Main thread only.

#include <string_view>

#include "mapmode/MapPartyDashboard.h"

class UISystemExplorePartyDashboard : public MapPartyDashboard {
 public:
  static constexpr std::string_view kTemplatePath = "Prefabs/Explore/ExplorePartyDashboard";
  static constexpr const char* kBarracksScreen = "UISystemExploreBarracks";
  static constexpr const char* kBarracksScene = "ExploreBarracks";

  static void Register();
  // The dashboard under the HUD root (inactive or not); null when there is none.
  static UISystemExplorePartyDashboard* FindUnder(GameObject* hudRoot) {
    return dynamic_cast<UISystemExplorePartyDashboard*>(MapPartyDashboard::FindUnder(hudRoot));
  }

 protected:
  // The active team's heroes as run views whose spent energy is the Explore health lost.
  Party party() override;
  void OpenPawn(const RealmWrapper::Pawn& pawn) override;
  const char* logOwner() const override { return "UISystemExplorePartyDashboard"; }
};
