#pragma once
// MapRunInfo: the run information window shared by the map modes: the currency the run
// has gathered (read once when it opens) and a give-up button that asks first. "Background"
// and "Window/ButtonClose" close the window; on OK of the question the window closes and
// the mode's GiveUp ends the run. Each mode's screen is a thin subclass naming its scene
// and what giving up does. The window's animator plays its entrance and exit. Main thread
// only.

#include <string>
#include <string_view>

#include "platform/ComponentRegistry.h"
#include "platform/SceneManager.h"
#include "ui/framework/AnimatedScreen.h"
#include "ui/framework/RegisteredScreen.h"

class MapRunInfo : public AnimatedScreen {
 public:
  static constexpr float closeLinger = 2.0f;

  void OnButtonClose();
  void OnButtonGiveUp();
  // Whether the give-up question is open and not yet answered.
  bool askingGiveUp() const { return mAskingGiveUp; }

 protected:
  // Registers a mode's window S under its type name, with a Show that loads the additive
  // scene S::kSceneName.
  template <class S>
  static void RegisterRunInfo(std::string_view typeName) {
    auto r = ComponentRegistry::Register<S>(std::string(typeName));
    UISystem::AddProperties(r);
    RegisteredScreen::RegisterShow(typeName, [](const RegisteredScreen::ShowArguments&) { S::Show(); });
  }
  static void LoadInfoScene(std::string_view sceneName) {
    (void)SceneManager::LoadScene(std::string(sceneName), LoadSceneMode::Additive);
  }

  void Init() override;
  void PostInit() override;
  // The give-up was confirmed; the window is already closing.
  virtual void GiveUp() = 0;
  // The keys of the texts a mode words its own way: the currency's caption and the
  // give-up question.
  virtual std::string_view CurrencyTitleKey() const { return "realm_info_total_currency"; }
  virtual std::string_view GiveUpConfirmKey() const { return "realm_info_give_up_confirm"; }

 private:
  bool mAskingGiveUp = false;
};
