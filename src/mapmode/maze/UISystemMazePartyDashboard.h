#pragma once
// UISystemMazePartyDashboard: the party's four slots on the Maze map, a HUD screen of the
// base scene "MazeBase" (template "Prefabs/Maze/MazePartyDashboard"), found by the run
// under its HUD root as "PartyDashboard". The run redraws it whenever it sets up its
// party; what it shows and does is MapPartyDashboard's. Main thread only.

#include <string_view>

#include "mapmode/MapPartyDashboard.h"

class UISystemMazePartyDashboard : public MapPartyDashboard {
 public:
  static constexpr std::string_view kTemplatePath = "Prefabs/Maze/MazePartyDashboard";

  static void Register();
  // The dashboard under the HUD root (inactive or not); null when there is none.
  static UISystemMazePartyDashboard* FindUnder(GameObject* hudRoot) {
    return dynamic_cast<UISystemMazePartyDashboard*>(MapPartyDashboard::FindUnder(hudRoot));
  }

 protected:
  const char* logOwner() const override { return "UISystemMazePartyDashboard"; }
};
