#pragma once
// UISystemRealmInfoDashboard: a screen of the Realm map with no content and no
// behaviour beyond the screen base; it is registered so that scenes naming it load.

#include "ui/framework/UISystem.h"

class UISystemRealmInfoDashboard : public UISystem {
 public:
  static void Register();
};
