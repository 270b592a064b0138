#pragma once
// UISystemExploreTalentPicker: the Explore run's talent choice, the additive scene
// "ExploreTalentPicker" over the shared talent picker layout, opened by the run with the
// options the server drew (on confirming a boss's rewards, or in the run's game over).
// What it shows and sends is MapTalentPicker's, what it keeps MapTalentPickerScreen's;
// opening clears the Explore battle's wait for it. Main thread only.
//
//   UISystemExploreTalentPicker::Show(options);

#include "battle/modes/BattleModeExplore.h"
#include "mapmode/MapTalentPickerScreen.h"

class UISystemExploreTalentPicker : public MapTalentPickerScreen<UISystemExploreTalentPicker, BattleModeExplore> {
 public:
  static constexpr const char* kSceneName = "ExploreTalentPicker";
  static constexpr const char* kTypeName = "UISystemExploreTalentPicker";

  static void Register() { RegisterScreen(); }
};
