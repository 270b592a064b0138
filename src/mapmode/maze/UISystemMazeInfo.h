#pragma once
// UISystemMazeInfo: the Maze run's information window, the additive scene "MazeInfo",
// opened from the main menu's info and artifact buttons. It shows the season currency
// the run has gathered; giving up, once confirmed, closes the window and asks the server
// to reset the run (7108), whose reply ends the run (MazeMode's game-over process). The
// window is MapRunInfo's. Main thread only.
//
//   UISystemMazeInfo::Show();

#include "mapmode/MapRunInfo.h"

class UISystemMazeInfo : public MapRunInfo {
 public:
  static constexpr const char* kSceneName = "MazeInfo";

  static void Show();
  static void Register();

 protected:
  void GiveUp() override;
  std::string_view CurrencyTitleKey() const override { return "maze_info_total_currency"; }
  std::string_view GiveUpConfirmKey() const override { return "maze_info_give_up_confirm"; }
};
