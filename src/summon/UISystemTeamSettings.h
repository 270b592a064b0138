#pragma once
// UISystemTeamSettings: the screen on which the player fills the four positions of one
// team from the roster (additive scene "TeamSettings"), outside any battle: the
// barracks opens it for the active team, the arena entrance for its defence team (101),
// the guild-war entrance for its team (102). Heroes enter by a tap on the roster, leave
// by a tap on their position and swap by a drag between positions; a saved team (1 to
// 10) can be copied in from the team selector. It shows the team's power, synergy and
// strategy positions and opens the synergy viewer and the strategy screen.
//
//   UISystemTeamSettings::Show(101, 0);
//
// The screen edits the team record of LocalPlayer itself, so every edit is visible to
// the whole client at once; the server hears of the team (TeamUpdatePawn) on Save, and
// on close when an edit was made. Main thread only.

#include <cstdint>

#include "platform/Ref.h"
#include "ui/widgets/TeamBuildingScreen.h"

class SynergyGenerator;

class UISystemTeamSettings : public TeamBuildingScreen {
 public:
  static constexpr const char* kSceneName = "TeamSettings";
  static constexpr float kCloseLinger = 2.0f;

  // The team to edit; Show sets it.
  static inline int16_t mTeamID = 0;

  // Stores the team id (the sub-data is not used) and loads the scene additively.
  static void Show(int32_t teamID, int32_t subData);

  UISystemTeamSettings();

  bool teamEdited() const { return mTeamEdited; }

  // Player actions, as the scene's widgets call them; the others are the base's.
  void OnSelectTeam(int16_t teamID) override;
  void OnButtonSave();
  void OnButtonClose() override;
  void OnButtonSynergy();

  static void Register();

 protected:
  void Init() override;
  void PostInit() override;
  void TeamEdited() override { mTeamEdited = true; }
  void OnPlayerTeamShown(const TeamPawns& team) override;

 private:
  Ref<SynergyGenerator> mSynergyIcon;
  bool mTeamEdited = false;
};
