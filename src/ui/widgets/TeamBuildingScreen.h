#pragma once
// TeamBuildingScreen: what the screens that build a team of four from the roster share
// (the team entry in front of battles, the team settings). Their scenes have one layout:
// "Window" with the team ("PlayerTeam": title, "TeamLayout", "RatingBg/Rating",
// "DragTemplate"), the roster ("Content" with its class and faction tabs and the
// selection markers' templates), "TeamStrategy" and "ButtonLayout" (factions, saved
// teams, the screen's confirm, close); and "TeamSelector", the saved teams shown instead
// of the window. The base binds that layout, lists the roster under the tabs and marks
// the team's heroes on it, places heroes by a tap on the roster, takes them off by a tap
// on their position, swaps positions by a drag, shows the team's power, synergies and
// strategy positions and fills the selector. The screen picks the team, says what an
// edit does (sent at once, or remembered for later), adds its own rules and widgets, and
// copies a saved team in its own way. Main thread only.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Ref.h"
#include "tables/TeamSynergyTable.h"
#include "ui/framework/AnimatedScreen.h"
#include "ui/widgets/UITeamHelper.h"
#include "ui/widgets/UITeamRow.h"

class Button;
class GameObject;
class Text;
class UIModulePawnListing;
class UIModuleTabBar;
class UIRuntimeSpriteHolder;

class TeamBuildingScreen : public AnimatedScreen {
 public:
  using PawnPtr = std::shared_ptr<Wrapper::Pawn>;
  using SynergyList = std::vector<std::shared_ptr<TeamSynergyTable::Data>>;
  using TeamPawns = UITeamHelper::TeamPawns;

  static constexpr int32_t kTeamSize = UITeamHelper::kTeamSize;
  // Seconds of game time between choosing a saved team and the selector closing.
  static constexpr float kTeamSelectDelay = 0.1f;

  // What differs between the screens that is data: their texts and number styles.
  struct Profile {
    // The screen's class, in its log lines.
    const char* name;
    // Localisation keys: tab 0 of both tab bars, the team's title, the saved-team button
    // and the selector's title, the factions and strategy buttons, the confirm button.
    const char* filterAllKey;
    const char* teamTitleKey;
    const char* teamsKey;
    const char* factionsKey;
    const char* strategyKey;
    const char* confirmKey;
    // How the team's power reads on the team and on the selector rows.
    UITeamRow::RatingText teamRating;
    UITeamRow::RatingText rowRating;
    // Roster entries of a hero kind already in the team (another hero of that kind) are
    // marked ("InvalidTemplate") and cannot be tapped.
    bool marksTakenKinds = false;
    // What the selector says with no saved team: where to go to make one.
    const char* emptyTeamsKey = "team_selector_empty";
  };

  ~TeamBuildingScreen() override;

  // ---- State read by tests and the tutorial --------------------------------------------
  // The roster list ("Window/Content"); the tutorial walks its entries.
  UIModulePawnListing* PawnListing() const;
  UIModulePawnListing* TeamListing() const;
  DataStructure::TeamInstance* currentTeam() const { return mCurrentTeam.get(); }
  const SynergyList& playerSynergy() const { return mPlayerSynergy; }
  int32_t filteredClass() const { return mFilteredClass; }
  int32_t filteredFaction() const { return mFilteredFaction; }
  bool selectorShown() const;
  // Whether the roster lists the hero under the current tabs and the screen's rules.
  bool PassesFilter(const PawnPtr& pawn) const;
  // The roster's order: higher level, rarity, limit break; lower base class, hero kind.
  static int Compare(const PawnPtr& a, const PawnPtr& b);
  // The saved teams the selector offers, in order: those with a hero the roster knows.
  static std::vector<int16_t> SelectorTeamIDs();

  // ---- Player actions, as the scene's widgets call them --------------------------------
  // A hero of the team leaves it; any other takes the first free position.
  virtual void OnTapRosterPawn(const PawnPtr& pawn);
  virtual void OnTapTeamPawn(const PawnPtr& pawn);
  // The hero dragged (from the team list) was dropped on the team position.
  virtual void OnDropOnTeamPosition(const PawnPtr& dragged, int32_t position);
  void OnClassTab(int32_t index);
  void OnFactionTab(int32_t index);
  // A selector row: the saved team comes into the edited one, then the selector closes.
  virtual void OnSelectTeam(int16_t teamID) = 0;
  void OnButtonTeamEditing();
  void OnButtonCloseSelector();
  void OnButtonFaction();
  void OnButtonStrategy();
  virtual void OnButtonClose() = 0;

 protected:
  explicit TeamBuildingScreen(const Profile& profile);

  // Binds the shared layout; confirmButton ("Window/ButtonLayout/<name>") calls onConfirm.
  void BindTeamLayout(const char* confirmButton, std::function<void()> onConfirm);
  // Takes the team to edit, hides the selector, shows the tabs and wires the roster and
  // the team list. The screen refreshes once its own set-up is done.
  void BeginTeamBuilding(std::shared_ptr<DataStructure::TeamInstance> team);

  // ---- What the screen decides ---------------------------------------------------------
  // A hero the screen's rules keep off the roster (map modes, allowed factions).
  virtual bool AcceptsPawn(const Wrapper::Pawn& pawn) const {
    (void)pawn;
    return true;
  }
  // An edit changed the team: sent at once, or remembered.
  virtual void TeamEdited() = 0;
  // The team was shown: the screen's synergy icons and lines follow it.
  virtual void OnPlayerTeamShown(const TeamPawns& team) = 0;
  // Whether the saved teams can be opened now; whether a tap on a selector row selects.
  virtual bool AllowsTeamSwitch() const { return true; }
  virtual bool AcceptsRowTap() const { return true; }

  // ---- Steps ---------------------------------------------------------------------------
  void Refresh();
  void RefreshRoster(bool changeFilter);
  void RefreshHighlights();
  void RefreshStrategyMarkers();
  void ShowSelector(bool show);
  void ClearPosition(int32_t position);
  void SendTeamUpdate();
  // Moves the dragged member onto the position; false when nothing moved.
  bool MoveMember(const PawnPtr& dragged, int32_t position);
  // The selector closes kTeamSelectDelay from now.
  void CloseSelectorSoon();
  static void ShowNotice(const std::string& text);

  void BackToFocus(UISystem* prev) override;
  void Clear() override;

  UIModuleTabBar* factionFilter() const;

  std::shared_ptr<DataStructure::TeamInstance> mCurrentTeam;
  SynergyList mPlayerSynergy;

 private:
  void RefreshPlayerTeam();
  void RefreshTeamSelector();

  Profile mProfile;
  Ref<GameObject> mWindow;
  Ref<GameObject> mTeamSelector;
  Ref<UIModulePawnListing> mTeamListing;
  Ref<Text> mPlayerRating;
  Ref<GameObject> mDragTemplate;
  Ref<UIModulePawnListing> mRoster;
  Ref<UIModuleTabBar> mClassFilter;
  Ref<UIModuleTabBar> mFactionFilter;
  Ref<GameObject> mHighlightTemplate;
  Ref<GameObject> mInvalidTemplate;
  Ref<Button> mButtonConfirm;
  Ref<GameObject> mSelectorLayout;
  Ref<GameObject> mSelectorTemplate;
  Ref<GameObject> mSelectorEmpty;
  Ref<UIRuntimeSpriteHolder> mRuntimeSprites;

  int32_t mFilteredClass = 0;
  int32_t mFilteredFaction = 0;
  std::vector<Ref<GameObject>> mHighlights;
  std::vector<Ref<GameObject>> mInvalids;
  std::vector<std::unique_ptr<UITeamRow>> mTeams;
  std::array<Ref<GameObject>, 4> mStrategyPositionMarker;
};
