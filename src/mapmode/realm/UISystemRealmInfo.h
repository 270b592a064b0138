#pragma once
// UISystemRealmInfo: the run information window of the Realm map, the additive scene
// "RealmInfo", opened from the main menu's level button. Giving the run up ends it on
// the map: the running mode's game-over screen opens. The window is MapRunInfo's. Main
// thread only.
//
//   UISystemRealmInfo::Show();

#include "mapmode/MapRunInfo.h"

class UISystemRealmInfo : public MapRunInfo {
 public:
  static constexpr const char* kSceneName = "RealmInfo";

  // Loads the window's scene.
  static void Show();

  static void Register();

 protected:
  void GiveUp() override;
};
