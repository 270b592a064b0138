#include "mapmode/realm/UISystemRealmTalentPicker.h"

#include "battle/modes/BattleModeRealm.h"
#include "platform/ComponentRegistry.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "ui/framework/RegisteredScreen.h"

void UISystemRealmTalentPicker::Register() {
  auto r = ComponentRegistry::Register<UISystemRealmTalentPicker>("UISystemRealmTalentPicker");
  UISystem::AddProperties(r);
  // The options come only with the mode's message: a choice opened by name would offer
  // talents already chosen.
  RegisteredScreen::RegisterShow("UISystemRealmTalentPicker", [](const RegisteredScreen::ShowArguments&) {
    Log::Warning("UISystemRealmTalentPicker: the talent choice opens only with the server's options; not opened.");
  });
}

void UISystemRealmTalentPicker::Show(const std::vector<DataStructure::TalentInstance>& options) {
  // The choice has no way out but a choice: with nothing to choose it would hold the
  // player for good.
  if (options.empty()) {
    Log::Warning("UISystemRealmTalentPicker: no talent options; the choice is not opened.");
    return;
  }
  mOptions = options;
  (void)SceneManager::LoadScene(kSceneName, LoadSceneMode::Additive);
}

bool UISystemRealmTalentPicker::IsOpen() {
  const auto* open = UISystem::Get<UISystemRealmTalentPicker>();
  return open && !open->closing();
}

void UISystemRealmTalentPicker::ResetOpenedTalentUIFlag() const { BattleModeRealm::ResetOpenedTalentUIFlag(); }
