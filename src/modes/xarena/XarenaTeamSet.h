#pragma once
// XarenaTeamSet: the player's three Xarena teams of one side (attack or defence),
// edited together. A hero stands in at most one of the three, and no two of them hold
// heroes of one kind. The set reads and writes the player cache's team records by id;
// the panels decide when an edit reaches the server.
//
// XarenaTeamSnapshot: the members, loadouts and strategy presets of the three teams as
// they were, held by team id, so that a new team order never writes one team's copy into
// another.
//
// XarenaTeamOrder: the order of the three teams shown by the prepare panel's rows, moved
// a row at a time. Main thread only.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/TeamInstance.h"

class GameObject;

namespace Wrapper {
class Pawn;
}

class XarenaTeamSet {
 public:
  static constexpr int32_t kTeams = 3;
  static constexpr int32_t kPositions = 4;
  static constexpr std::size_t kMembersOfTeam = 4;
  using TeamPtr = std::shared_ptr<DataStructure::TeamInstance>;
  using Ids = std::array<int32_t, kTeams>;

  // What a tap on a roster entry did.
  enum class Outcome { Nothing, Placed, Refused };
  struct TapResult {
    Outcome outcome = Outcome::Nothing;
    std::string notice;  // the refusal, localised
  };
  // What a roster entry shows for one of the teams.
  enum class Mark { None, OnDuty, Invalid };

  explicit XarenaTeamSet(const Ids& ids) : mIds(ids) {}
  // The player's teams of a side in their order (defOrAtt below 1: defence, else attack);
  // an unset id stands for the side's team at that position (201 + n, 204 + n).
  static Ids SideIds(int32_t defOrAtt);
  void SetIds(const Ids& ids) { mIds = ids; }
  const Ids& ids() const { return mIds; }

  // A popup box with OK only: a refusal of an edit or of the battle start.
  static void ShowNotice(const std::string& text);

  // The text at the path under root takes the string (nothing when there is none).
  static void SetLabel(GameObject& root, const char* path, const std::string& text);

  // Team n (0 to 2) of the cache, created when missing; null for another n.
  TeamPtr Team(int32_t n) const;

  // The hero goes to the first free position of team n: nothing when the team is full;
  // refused with "xarena_pawn_duplicate" when it or a hero of its kind stands in any of
  // the three teams, or with the team's own rule.
  TapResult TapRoster(int32_t n, const Wrapper::Pawn& pawn) const;
  // TapRoster with its refusal shown in a popup box; whether the hero was placed.
  bool PlaceOrRefuse(int32_t n, const Wrapper::Pawn* pawn) const;
  // Team n's position holding the hero is emptied; false when the team does not hold it.
  bool TapMember(int32_t n, int32_t pawnID) const;
  // The hero of team n moves to the position, swapping with what stands there; false
  // when it is not in the team or already there.
  bool Drop(int32_t n, int32_t pawnID, int32_t position) const;

  // For each team: on duty when it holds the hero; invalid (with markKinds) when it
  // holds another hero of the hero's kind.
  std::array<Mark, kTeams> MarksFor(const Wrapper::Pawn& pawn, bool markKinds) const;
  // Whether any team holds a hero of the roster.
  bool AnyOwnedMember() const;
  // Team n's power: the sum of its owned members' shown ratings.
  float Power(int32_t n) const;

 private:
  Ids mIds;
};

class XarenaTeamSnapshot {
 public:
  void Take(const XarenaTeamSet& set);
  bool taken() const { return !mTeams.empty(); }
  // Whether the team's members differ from its copy; a team without a copy has changed.
  bool Changed(const DataStructure::TeamInstance& team) const;
  // The team gets back its copy: each position its hero (when still owned) with the
  // copy's loadout and preset; a position empty in the copy, or whose hero is gone, is
  // emptied. A team without a copy is left as it is.
  void Restore(DataStructure::TeamInstance& team) const;

 private:
  const DataStructure::TeamInstance* Find(int16_t id) const;
  std::vector<DataStructure::TeamInstance> mTeams;
};

class XarenaTeamOrder {
 public:
  explicit XarenaTeamOrder(const XarenaTeamSet::Ids& current) : mCurrent(current), mShown(current) {}
  static bool CanMoveUp(int32_t row) { return row > 0 && row < XarenaTeamSet::kTeams; }
  static bool CanMoveDown(int32_t row) { return row >= 0 && row < XarenaTeamSet::kTeams - 1; }
  // Swap the row with the one above (below); false when not offered.
  bool MoveUp(int32_t row);
  bool MoveDown(int32_t row);
  const XarenaTeamSet::Ids& shown() const { return mShown; }
  // The order to send: the rows' ids when they differ from the current order.
  std::optional<XarenaTeamSet::Ids> Changed() const;

 private:
  XarenaTeamSet::Ids mCurrent;
  XarenaTeamSet::Ids mShown;
};
