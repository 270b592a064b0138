#pragma once
// UISystemRealmInfo: the run information window of the Realm map, the additive scene
// "RealmInfo", opened from the main menu's level button. It shows the currency the run
// has gathered and offers to give the run up: a question first, and on OK the window
// closes and the running mode ends the run (its game-over screen opens). Its content is
// built once when it opens. The window's animator plays its entrance and exit. Main
// thread only.
//
//   UISystemRealmInfo::Show();

#include <string_view>

#include "ui/framework/AnimatedScreen.h"

class UISystemRealmInfo : public AnimatedScreen {
 public:
  static constexpr const char* kSceneName = "RealmInfo";
  static constexpr std::string_view kGiveUpConfirmKey = "realm_info_give_up_confirm";
  static constexpr float closeLinger = 2.0f;

  // Loads the window's scene.
  static void Show();

  void OnButtonClose();
  void OnButtonGiveUp();
  // Whether the give-up question is open and not yet answered.
  bool askingGiveUp() const { return mAskingGiveUp; }

  static void Register();

 protected:
  void Init() override;
  void PostInit() override;

 private:
  void GiveUp();

  bool mAskingGiveUp = false;
};
