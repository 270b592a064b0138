#include "mapmode/realm/UISystemRealmTalentPicker.h"

#include "battle/modes/BattleModeRealm.h"
#include "platform/ComponentRegistry.h"
#include "platform/SceneManager.h"
#include "ui/framework/RegisteredScreen.h"

void UISystemRealmTalentPicker::Register() {
  auto r = ComponentRegistry::Register<UISystemRealmTalentPicker>("UISystemRealmTalentPicker");
  UISystem::AddProperties(r);
  // The options come with the mode's message: opened by name it offers the last ones.
  RegisteredScreen::RegisterShow("UISystemRealmTalentPicker",
                                 [](const RegisteredScreen::ShowArguments&) { Show(std::vector(mOptions)); });
}

void UISystemRealmTalentPicker::Show(const std::vector<DataStructure::TalentInstance>& options) {
  mOptions = options;
  (void)SceneManager::LoadScene(kSceneName, LoadSceneMode::Additive);
}

bool UISystemRealmTalentPicker::IsOpen() {
  const auto* open = UISystem::Get<UISystemRealmTalentPicker>();
  return open && !open->closing();
}

void UISystemRealmTalentPicker::ResetOpenedTalentUIFlag() const { BattleModeRealm::ResetOpenedTalentUIFlag(); }
