#pragma once
// UISystemRealmGameOver: the end of a Realm run on the map, the additive scene
// "RealmGameOver", opened by the Realm mode when the party is wiped out or the run is
// given up. The summary and the revive are MapGameOver's; giving up sends the Realm's
// game over (1025). The mode closes the screen on the server's reply to the revive or
// the game over. Main thread only.
//
//   UISystemRealmGameOver::Show();

#include <string_view>

#include "mapmode/MapGameOver.h"

class UISystemRealmGameOver : public MapGameOver {
 public:
  static constexpr std::string_view kSceneName = "RealmGameOver";

  static void Show();
  // The open game-over screen, or null.
  static UISystemRealmGameOver* Current();
  // Closes the open screen with closeLinger; false when none is open.
  static bool CloseCurrent();

  static void Register();

 protected:
  void Init() override;
  void SendGiveUp() override;
};
