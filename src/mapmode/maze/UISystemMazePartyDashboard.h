#pragma once
// UISystemMazePartyDashboard: the party's four slots on the Maze map, a HUD screen of the
// base scene "MazeBase" (template "Prefabs/Maze/MazePartyDashboard"), found by the run
// under its HUD root as "PartyDashboard". The Maze fights with the account's active
// team, so the slots show that team's heroes, each with its remaining Maze health as its
// energy bar (greyed out once the hero has fallen); a tap opens the Maze barracks. The
// run redraws it whenever it sets up its party; the rest is MapPartyDashboard's. Main
// thread only.

#include <string_view>

#include "mapmode/MapPartyDashboard.h"

class UISystemMazePartyDashboard : public MapPartyDashboard {
 public:
  static constexpr std::string_view kTemplatePath = "Prefabs/Maze/MazePartyDashboard";
  static constexpr const char* kBarracksScreen = "UISystemMazeBarracks";
  static constexpr const char* kBarracksScene = "MazeBarracks";

  static void Register();
  // The dashboard under the HUD root (inactive or not); null when there is none.
  static UISystemMazePartyDashboard* FindUnder(GameObject* hudRoot) {
    return dynamic_cast<UISystemMazePartyDashboard*>(MapPartyDashboard::FindUnder(hudRoot));
  }

 protected:
  // The active team's heroes as run views whose spent energy is the Maze health lost.
  Party party() override;
  void OpenPawn(const RealmWrapper::Pawn& pawn) override;
  const char* logOwner() const override { return "UISystemMazePartyDashboard"; }
};
