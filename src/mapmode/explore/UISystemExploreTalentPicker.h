#pragma once
// UISystemExploreTalentPicker: the Explore run's talent choice, the additive scene
// "ExploreTalentPicker" over the shared talent picker layout, opened by the run with the
// options the server drew (on confirming a boss's rewards, or in the run's game over).
// What it shows and sends is MapTalentPicker's, what it keeps MapTalentPickerScreen's;
// opening clears the Explore battle's wait for it. Opened by its type name it offers the
// run's pending talents (ExploreMode::talentOptions). Main thread only.
//
//   UISystemExploreTalentPicker::Show(options);

#include "battle/modes/BattleModeExplore.h"
#include "mapmode/MapTalentPickerScreen.h"

class UISystemExploreTalentPicker : public MapTalentPickerScreen<UISystemExploreTalentPicker, BattleModeExplore> {
 public:
  static constexpr const char* kSceneName = "ExploreTalentPicker";
  static constexpr const char* kTypeName = "UISystemExploreTalentPicker";

  // Opened by name (as the run does) it shows the run's pending options.
  static void Register();
};
