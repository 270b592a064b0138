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

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Ref.h"
#include "tables/TeamSynergyTable.h"
#include "ui/framework/UISystem.h"

class Animator;
class Button;
class GameObject;
class SynergyGenerator;
class Text;
class UIModulePawnListing;
class UIModuleTabBar;
class UIRuntimeSpriteHolder;
class UITeamRow;
namespace DataStructure {
class TeamInstance;
}
namespace Wrapper {
class Pawn;
}

class UISystemTeamSettings : public UISystem {
 public:
  using PawnPtr = std::shared_ptr<Wrapper::Pawn>;
  using SynergyList = std::vector<std::shared_ptr<TeamSynergyTable::Data>>;

  static constexpr const char* kSceneName = "TeamSettings";
  static constexpr int32_t kTeamSize = 4;
  // Seconds of game time between choosing a saved team and the selector closing.
  static constexpr float kTeamSelectDelay = 0.1f;
  static constexpr float kCloseLinger = 2.0f;

  // The team to edit; Show sets it.
  static inline int16_t mTeamID = 0;

  // Stores the team id (the sub-data is not used) and loads the scene additively.
  static void Show(int32_t teamID, int32_t subData);

  DataStructure::TeamInstance* currentTeam() const { return mCurrentTeam.get(); }
  bool teamEdited() const { return mTeamEdited; }
  const SynergyList& playerSynergy() const { return mPlayerSynergy; }
  UIModulePawnListing* PawnListing() const;
  UIModulePawnListing* TeamListing() const;
  bool selectorShown() const;
  // Whether the roster lists the hero under the current tabs.
  bool PassesFilter(const PawnPtr& pawn) const;
  // The roster's order: higher level, rarity, limit break; lower base class, hero kind.
  static int Compare(const PawnPtr& a, const PawnPtr& b);
  // The saved teams (1 to 10) the selector offers: those with a hero the roster knows.
  static std::vector<int16_t> SelectorTeamIDs();

  // Player actions, as the scene's widgets call them.
  void OnTapRosterPawn(const PawnPtr& pawn);
  void OnTapTeamPawn(const PawnPtr& pawn);
  void OnDropOnTeamPosition(const PawnPtr& dragged, int32_t position);
  void OnClassTab(int32_t index);
  void OnFactionTab(int32_t index);
  void OnSelectTeam(int16_t teamID);
  void OnButtonSave();
  void OnButtonClose();
  void OnButtonTeamEditing();
  void OnButtonCloseSelector();
  void OnButtonSynergy();
  void OnButtonStrategy();
  void OnButtonFaction();

  static void Register();

 protected:
  void Init() override;
  void PostInit() override;
  void TransitionIn() override;
  void TransitionOut() override;
  void BackToFocus(UISystem* prev) override;
  void Clear() override;

 private:
  void Refresh();
  void RefreshPlayerTeam();
  void RefreshRoster(bool changeFilter);
  void RefreshHighlights();
  void RefreshTeamSelector();
  void RefreshStrategyMarkers();
  void ShowSelector(bool show);
  void ClearPosition(int32_t position);
  void SendTeamUpdate();
  static void ShowNotice(const std::string& text);

  Ref<Animator> mAnimator;
  Ref<GameObject> mWindow;
  Ref<GameObject> mTeamSelector;
  Ref<UIModulePawnListing> mPlayerPawnListing;
  Ref<Text> mPlayerRating;
  Ref<SynergyGenerator> mSynergyIcon;
  Ref<GameObject> mDragTemplate;
  Ref<UIModulePawnListing> mPawnListing;
  Ref<UIModuleTabBar> mClassFilter;
  Ref<UIModuleTabBar> mFactionFilter;
  Ref<GameObject> mHighlightTemplate;
  Ref<Button> mButtonBattle;
  Ref<GameObject> mTeamStrategyEntrance;
  Ref<GameObject> mSelectorLayout;
  Ref<GameObject> mSelectorTemplate;
  Ref<UIRuntimeSpriteHolder> mRuntimeSprites;

  std::shared_ptr<DataStructure::TeamInstance> mCurrentTeam;
  bool mTeamEdited = false;
  int32_t mFilteredClass = 0;
  int32_t mFilteredFaction = 0;
  SynergyList mPlayerSynergy;
  std::vector<Ref<GameObject>> mHighlights;
  std::vector<std::unique_ptr<UITeamRow>> mTeams;
  std::array<Ref<GameObject>, 4> mStrategyPositionMarker;
};
