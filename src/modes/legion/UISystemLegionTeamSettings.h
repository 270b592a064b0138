#pragma once
// UISystemLegionTeamSettings: the battle strategy editor of the Legion active team, the
// additive scene "LegionTeamSettings", opened from the Legion barracks. Each Legion hero
// keeps three strategy presets and the index of the one it fights with; the screen shows
// the selected hero's preset in use, edited as TeamStrategyScreen edits a team's, lets
// the player switch presets through the tab bar above the policies, and opens the skill
// picker on a hero's ultra slot from the hero's card.
//
//   UISystemLegionTeamSettings::Show();
//
// A preset switch counts as a change on its own. On closing, when anything changed,
// every active hero's presets and preset choice are sent (LegionPawnStrategySync),
// nothing otherwise. Main thread only.

#include <cstdint>

#include "battle/screens/TeamStrategyScreen.h"
#include "platform/Ref.h"
#include "platform/Routine.h"

class UIModuleTabBar;

class UISystemLegionTeamSettings : public TeamStrategyScreen {
 public:
  static constexpr const char* kSceneName = "LegionTeamSettings";
  static constexpr int16_t kPresets = 3;
  // The skill picker the ultra buttons open, by its type name and scene.
  static constexpr const char* kChangeSkillScreen = "UISystemLegionChangeSkill";
  static constexpr const char* kChangeSkillScene = "LegionChangeSkill";

  // Loads the screen's scene.
  static void Show();
  static void Register();

  // Switches the selected hero to the preset (0 to 2): the entries are written into the
  // preset shown, the hero's preset choice changes and the strategy counts as changed.
  void SelectPreset(int16_t preset);
  // The hero's ultra changed: when it is the selected hero, its policies learn the new
  // ultra and are checked again.
  void OnPawnChangeUltra(const Wrapper::Pawn& pawn);

 protected:
  void Init() override;
  Team TakeTeam() override;
  LoadoutPtr LoadoutOf(const PawnPtr& pawn) override;
  int16_t PresetOf(const Wrapper::Pawn& pawn) const override;
  void SendStrategy(const Wrapper::Pawn& pawn) override;
  void OnSelectionShown() override;
  void OnButtonUltra(int32_t slot) override;
  bool UltraShownWithoutUltra() const override { return true; }

 private:
  // After the skill picker has had a frame to open, waits while it is open and not
  // closing, then shows the slot's hero's ultra as it now is.
  Routine AwaitSkillPicker(int32_t slot);

  Ref<UIModuleTabBar> mPresetTabs;
};
