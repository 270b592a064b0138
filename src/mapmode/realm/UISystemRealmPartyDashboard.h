#pragma once
// UISystemRealmPartyDashboard: the party's four slots on the Realm map, a HUD screen of
// the base scene "RealmBase" (template "Prefabs/Realm/RealmPartyDashboard"). What it shows
// and does is MapPartyDashboard's. Main thread only.

#include <string_view>

#include "mapmode/MapPartyDashboard.h"

class UISystemRealmPartyDashboard : public MapPartyDashboard {
 public:
  static constexpr std::string_view kTemplatePath = "Prefabs/Realm/RealmPartyDashboard";

  static void Register();
  // The dashboard under the HUD root (inactive or not); null when there is none.
  static UISystemRealmPartyDashboard* FindUnder(GameObject* hudRoot) {
    return dynamic_cast<UISystemRealmPartyDashboard*>(MapPartyDashboard::FindUnder(hudRoot));
  }

 protected:
  const char* logOwner() const override { return "UISystemRealmPartyDashboard"; }
};
