#pragma once
// UISystemMazeTalentPicker: the Maze's talent choice, the additive scene
// "MazeTalentPicker" over the shared talent picker layout, opened by the run with the
// options the server drew (after a boss, or before the run is left at its end). What it
// shows and sends is MapTalentPicker's, what it keeps MapTalentPickerScreen's; opening
// clears the Maze battle's wait for it. Main thread only.
//
//   UISystemMazeTalentPicker::Show(options);

#include "battle/modes/BattleModeMaze.h"
#include "mapmode/MapTalentPickerScreen.h"

class UISystemMazeTalentPicker : public MapTalentPickerScreen<UISystemMazeTalentPicker, BattleModeMaze> {
 public:
  static constexpr const char* kSceneName = "MazeTalentPicker";
  static constexpr const char* kTypeName = "UISystemMazeTalentPicker";

  static void Register() { RegisterScreen(); }
};
