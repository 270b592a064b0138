#pragma once
// UISystemExploreGameOver: the end of an Explore run on the map, the additive scene
// "ExploreGameOver" (the shared game-over layout), opened through ExploreModeHooks when
// the run controller's game over comes (no path of the Explore cache reports one yet).
// The summary and the revive (1039) are MapGameOver's; giving up asks the server to
// reset the run (7008) at once, and the controller's reset handler leaves for the castle.
// The run controller closes the screen on the reply to the revive or the reset. Main
// thread only.
//
//   UISystemExploreGameOver::Show();

#include <string_view>

#include "mapmode/MapGameOver.h"

class UISystemExploreGameOver : public MapGameOverScreen<UISystemExploreGameOver> {
 public:
  static constexpr std::string_view kTypeName = "UISystemExploreGameOver";
  static constexpr std::string_view kSceneName = "ExploreGameOver";

 protected:
  void SendGiveUp() override;
};
