/*
 * Opens the Maze's talent choice with the given options and tells whether it is open. The options
 * are handed over through mOptions, since the screen's instance exists only after its scene has
 * loaded.
 */
#include "mapmode/maze/UISystemMazeTalentPicker.h"

#include "battle/modes/BattleModeMaze.h"
#include "platform/ComponentRegistry.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"

void UISystemMazeTalentPicker::Register() {
  auto r = ComponentRegistry::Register<UISystemMazeTalentPicker>("UISystemMazeTalentPicker");
  UISystem::AddProperties(r);
}

void UISystemMazeTalentPicker::Show(const std::vector<DataStructure::TalentInstance>& options) {
  // An empty list is turned away before mOptions is touched, so no window without a choice comes
  // up.
  if (options.empty()) {
    Log::Warning("UISystemMazeTalentPicker: no talent options; the choice is not opened.");
    return;
  }
  mOptions = options;
  (void)SceneManager::LoadScene(kSceneName, LoadSceneMode::Additive);
}

bool UISystemMazeTalentPicker::IsOpen() {
  const auto* open = UISystem::Get<UISystemMazeTalentPicker>();
  // A screen that is still present but already closing counts as not open.
  return open && !open->closing();
}

void UISystemMazeTalentPicker::ResetOpenedTalentUIFlag() const { BattleModeMaze::ResetOpenedTalentUIFlag(); }
