#pragma once
// XarenaTeamEditor: what the attack and the defence settings show of the player's side,
// bound once to the panel's layout:
// - the own team (section "SelfTeamSection" or "TeamSection"): a hero list with four
//   fixed slots ("Layout/Slot1" to "Slot4") (tap a member to take it off, drag it onto another slot to swap), its
//   "DragTemplate", "RatingBg/Rating", "SynergyIcon", "TeamStrategy" and the three team
//   buttons "ButtonLayout/ButtonTeam1..3" with their "Highlight";
// - "Content": the player's heroes (entries "Pawn<id>") under the weapon and faction tabs
//   ("Content/WeaponFilter", "Content/FactionFilter"), each entry marked for every team
//   that holds it ("Scroll/Viewport/Content/OnDutyTemplate") and, where the panel asks,
//   for every team that holds another hero of its kind ("InvalidTemplate", and the entry
//   takes no tap);
// - "ButtonFaction", the faction catalogue.
// The panel owns the team set and decides what an edit does; the editor reports taps,
// drops and team buttons to it and redraws on its word. Main thread only.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "modes/xarena/XarenaTeamSet.h"
#include "platform/Ref.h"
#include "ui/widgets/UITeamHelper.h"

class GameObject;
class SynergyGenerator;
class Text;
class UIModule;
class UIModulePawnListing;
class UIModuleTabBar;
class UISystem;

class XarenaTeamEditor {
 public:
  using PawnPtr = std::shared_ptr<Wrapper::Pawn>;
  struct Handlers {
    std::function<void(const PawnPtr&)> tapRoster;
    std::function<void(const PawnPtr&)> tapTeam;
    std::function<void(const PawnPtr&, int32_t position)> drop;
    std::function<void(int32_t index)> teamButton;
  };

  // Binds the layout under the owner's object; markKinds adds the invalid marks.
  void Bind(UIModule& owner, const char* section, bool markKinds, Handlers handlers);
  bool bound() const { return mBound; }

  // Team n of the set: the team buttons, the slots, power, synergy and strategy markers,
  // then the hero list under the tabs and its marks.
  void Show(const XarenaTeamSet& set, int32_t n);
  // After an edit: the team buttons, the slots and the marks (the hero list stays).
  void ShowTeam(const XarenaTeamSet& set, int32_t n);
  // Plays "Set" on the slot a hero was dropped on.
  void PlaySet(int32_t position) const;
  void RefreshStrategyMarkers();

  // ---- Player actions ------------------------------------------------------------------
  void OnWeaponTab(int32_t index);
  void OnFactionTab(int32_t index);
  void OnButtonStrategy() const;
  void OnButtonSynergy() const;
  static void OnButtonFaction();
  // A screen closed: a strategy screen may have changed the shown team's positions.
  void OnScreenEnd(UISystem* screen);

  // ---- State read by tests -------------------------------------------------------------
  int32_t filterWeapon() const { return mFilterWeapon; }
  int32_t filterFaction() const { return mFilterFaction; }
  UIModulePawnListing* roster() const;
  UIModulePawnListing* teamListing() const;
  // The marks now drawn over the hero list's entries.
  size_t onDutyMarks() const { return mHighlights.size(); }
  size_t invalidMarks() const { return mInvalids.size(); }

 private:
  void RefreshRoster();
  void RefreshMarks();
  XarenaTeamSet::TeamPtr ShownTeam() const { return mSet.Team(mIndex); }

  bool mBound = false;
  bool mMarkKinds = false;
  std::string mSection;
  Handlers mHandlers;
  XarenaTeamSet mSet{XarenaTeamSet::Ids{}};
  int32_t mIndex = 0;
  int32_t mFilterWeapon = 0;
  int32_t mFilterFaction = 0;
  UITeamHelper::TeamPawns mShownPawns{};

  Ref<UIModulePawnListing> mTeamListing;
  Ref<UIModulePawnListing> mRoster;
  Ref<Text> mRating;
  Ref<SynergyGenerator> mSynergy;
  Ref<GameObject> mOnDutyTemplate;
  Ref<GameObject> mInvalidTemplate;
  std::array<Ref<GameObject>, XarenaTeamSet::kTeams> mTeamHighlights;
  std::array<Ref<GameObject>, UITeamHelper::kTeamSize> mStrategyMarkers;
  std::vector<Ref<GameObject>> mHighlights;
  std::vector<Ref<GameObject>> mInvalids;
};
