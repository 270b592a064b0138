#pragma once
// UITeamHelper: what the screens that build a team of four from the roster share: the
// roster's order and tab filters, the saved teams a selector offers, placing and
// clearing heroes, the team list's drag wiring and its strategy markers. The screens
// keep their own rules on when an edit reaches the server. Main thread only.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/Ref.h"
#include "tables/TeamSynergyTable.h"

class GameObject;
class UIModulePawnListing;
class UIModuleTabBar;
namespace DataStructure {
class TeamInstance;
}
namespace Wrapper {
class Pawn;
}

class UITeamHelper {
 public:
  using PawnPtr = std::shared_ptr<Wrapper::Pawn>;
  using TeamPawns = std::array<PawnPtr, 4>;

  static constexpr int32_t kTeamSize = 4;
  static constexpr int32_t kFactionCount = 5;

  // The roster's order: higher level, rarity, limit break; lower base class, hero kind.
  static int Compare(const PawnPtr& a, const PawnPtr& b);
  // Whether the hero is of the tab's class and faction (tab 0: any).
  static bool PassesTabs(const Wrapper::Pawn& pawn, int32_t filteredClass, int32_t filteredFaction);
  // Adds tab k for class k (faction k) after tab 0, captioned allCaption; tabs are named "Tab<k>".
  static void AddClassTabs(UIModuleTabBar& tabs, const std::string& allCaption);
  static void AddFactionTabs(UIModuleTabBar& tabs, const std::string& allCaption);

  // The saved teams (1 to the slot count) with a hero the roster knows, in order.
  static std::vector<int16_t> SavedTeamIDs();
  // The team's heroes the roster knows (unknown ids: empty); returns the sum of their power.
  static double ReadMembers(const DataStructure::TeamInstance& team, TeamPawns& pawns);

  // The synergies the heroes make active (empty places count as none).
  static std::vector<std::shared_ptr<TeamSynergyTable::Data>> ActiveSynergy(std::span<const PawnPtr> team);

  // The first position whose member the roster does not know; -1 for a full team.
  static int32_t FreePosition(const DataStructure::TeamInstance& team);
  // Puts the hero with its main loadout and no strategy preset on the position.
  static void PlacePawn(DataStructure::TeamInstance& team, int32_t position, const Wrapper::Pawn& pawn);
  static void ClearPosition(DataStructure::TeamInstance& team, int32_t position);

  // Wires the team list: a tap on a member, and a drag of a member onto a position
  // (the positions take drops while the drag lasts).
  static void SetUpTeamListing(UIModulePawnListing& team, GameObject* dragTemplate,
                               std::function<void(const PawnPtr&)> onTap,
                               std::function<void(const PawnPtr&, int32_t position)> onDrop);
  // Plays "Set" on the position's entry of the team list.
  static void PlaySetOnPosition(UIModulePawnListing* team, int32_t position);
  // Finds each position's strategy marker ("Arrange/StrategyPos") and shows those of the
  // positions the team's strategy uses.
  static void RefreshStrategyMarkers(UIModulePawnListing* team, const DataStructure::TeamInstance* current,
                                     std::array<Ref<GameObject>, 4>& markers);
  // A shown clone of source on the roster entry, named name, at the entry's centre.
  static GameObject* PlaceMarker(GameObject* source, GameObject& entry, const char* name);
};
