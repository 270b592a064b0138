#pragma once
// UISystemExploreInfo: the Explore run's information window, the additive scene
// "ExploreInfo" (the shared run-info layout), opened from the main menu's info and
// artifact buttons. It shows the season currency the run has gathered; giving up, once
// confirmed, closes the window and asks the server to reset the run (7008), whose reply
// the run controller turns into the run's end and the way back to the castle. The window
// is MapRunInfo's. Main thread only.
//
//   UISystemExploreInfo::Show();

#include <string_view>

#include "mapmode/MapRunInfo.h"

class UISystemExploreInfo : public MapRunInfo {
 public:
  static constexpr std::string_view kSceneName = "ExploreInfo";

  static void Show();
  static void Register();

 protected:
  void GiveUp() override;
  std::string_view CurrencyTitleKey() const override { return "explore_info_total_currency"; }
  std::string_view GiveUpConfirmKey() const override { return "explore_info_give_up_confirm"; }
};
