#pragma once
// UISystemMazeGameOver: the end of a Maze run on the map, the additive scene
// "MazeGameOver" (the shared game-over layout), opened through MazeModeHooks when the
// run is given up on the map (MazeMode::ManuallySetGameOver). The summary and the revive
// are MapGameOver's; giving up asks the server to reset the run (7108) at once. The run
// controller closes the screen on the reply to the revive or the reset. Main thread only.
//
//   UISystemMazeGameOver::Show();

#include <string_view>

#include "mapmode/MapGameOver.h"

class UISystemMazeGameOver : public MapGameOverScreen<UISystemMazeGameOver> {
 public:
  static constexpr std::string_view kTypeName = "UISystemMazeGameOver";
  static constexpr std::string_view kSceneName = "MazeGameOver";

 protected:
  void SendGiveUp() override;
};
