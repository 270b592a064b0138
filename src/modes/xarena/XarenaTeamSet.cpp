/*
 * Works on the player's teams through their ids: each call fetches the live record from
 * LocalPlayer, so an edit made here is seen at once by other readers of the same id. Edits check
 * their input first and report whether they changed something, which leaves sending to the caller.
 * The snapshot keeps copies by value to compare with and go back to, and the order class swaps ids
 * without touching the records.
 */
#include "modes/xarena/XarenaTeamSet.h"

#include <algorithm>
#include <span>

#include "core/Localization.h"
#include "model/PawnHelper.h"
#include "model/PawnView.h"
#include "platform/GameObject.h"
#include "platform/Text.h"
#include "state/LocalPlayer.h"
#include "state/LocalXarena.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/widgets/UITeamHelper.h"

XarenaTeamSet::Ids XarenaTeamSet::SideIds(int32_t defOrAtt) {
  const bool defense = defOrAtt < 1;
  // A copy, so the ids filled in below do not reach LocalXarena. Defence ids {0, 202, 0} become
  // {201, 202, 203}, and an attack side with none set becomes {204, 205, 206}.
  Ids ids = defense ? LocalXarena::Info().mDefTeamIndex : LocalXarena::Info().mAttTeamIndex;
  for (int32_t n = 0; n < kTeams; ++n)
    if (ids[static_cast<size_t>(n)] == 0) ids[static_cast<size_t>(n)] = (defense ? 201 : 204) + n;
  return ids;
}

void XarenaTeamSet::ShowNotice(const std::string& text) {
  if (UISystemPopupBox* box = UISystemPopupBox::Show(text)) box->SetButtonLayout(1);
}

void XarenaTeamSet::SetLabel(GameObject& root, const char* path, const std::string& text) {
  if (Text* label = root.GetComponentAt<Text>(path)) label->SetText(text);
}

XarenaTeamSet::TeamPtr XarenaTeamSet::Team(int32_t n) const {
  // The range is tested before the index is cast to size_t, where a negative one would turn into a
  // huge number.
  if (n < 0 || n >= kTeams) return nullptr;
  return LocalPlayer::GetOrCreateTeam(mIds[static_cast<size_t>(n)]);
}

XarenaTeamSet::TapResult XarenaTeamSet::TapRoster(int32_t n, const Wrapper::Pawn& pawn) const {
  const TeamPtr team = Team(n);
  if (!team) return {};
  const int32_t position = UITeamHelper::FreePosition(*team);
  // A full team answers Nothing before the duplicate test, so a tap on it stays silent even for a
  // hero already on duty.
  if (position < 0) return {};
  // Looks through all three teams, and before the team's own rule, so a duplicate gets the
  // duplicate notice even when that rule would refuse it too.
  if (PawnHelper::ContainsPawnInTeams(std::span<const int32_t>(mIds), pawn, false))
    return {Outcome::Refused, Localization::Get("xarena_pawn_duplicate")};
  std::string reason;
  if (!PawnHelper::IsValidTeamEdit(*team, position, pawn, reason)) return {Outcome::Refused, reason};
  UITeamHelper::PlacePawn(*team, position, pawn);
  return {Outcome::Placed, {}};
}

bool XarenaTeamSet::PlaceOrRefuse(int32_t n, const Wrapper::Pawn* pawn) const {
  if (!pawn) return false;
  const TapResult result = TapRoster(n, *pawn);
  // Nothing and Refused both return false, but only a refusal has a text to show.
  if (result.outcome == Outcome::Refused) ShowNotice(result.notice);
  return result.outcome == Outcome::Placed;
}

bool XarenaTeamSet::TapMember(int32_t n, int32_t pawnID) const {
  const TeamPtr team = Team(n);
  // Members above zero are heroes; an id of zero or less could match an empty position and is
  // turned away first.
  if (!team || pawnID <= 0) return false;
  const int32_t position = team->IndexOfPawn(pawnID);
  if (position < 0) return false;
  UITeamHelper::ClearPosition(*team, position);
  return true;
}

bool XarenaTeamSet::Drop(int32_t n, int32_t pawnID, int32_t position) const {
  const TeamPtr team = Team(n);
  if (!team || pawnID <= 0 || position < 0 || position >= kPositions) return false;
  const int32_t from = team->IndexOfPawn(pawnID);
  if (from < 0 || from == position) return false;
  // A hero at position 0 dropped on 2 changes places with the one there; when 2 is empty, position
  // 0 ends up empty.
  PawnHelper::SwapPawnsInTeam(*team, from, position);
  return true;
}

std::array<XarenaTeamSet::Mark, XarenaTeamSet::kTeams> XarenaTeamSet::MarksFor(const Wrapper::Pawn& pawn,
                                                                               bool markKinds) const {
  std::array<Mark, kTeams> marks{};
  for (int32_t n = 0; n < kTeams; ++n) {
    const TeamPtr team = Team(n);
    if (!team) continue;
    auto& mark = marks[static_cast<size_t>(n)];
    // Tested before the kind, because the team holding this very hero also holds its kind and
    // would otherwise mark it invalid. A member no longer owned counts as kind 0.
    if (team->ContainsMember(pawn.id())) mark = Mark::OnDuty;
    else if (markKinds && team->ContainsPawn(pawn.kind(), [](int32_t id) {
               const auto owned = LocalPlayer::GetPawn(id);
               return owned ? owned->kind() : 0;
             }))
      mark = Mark::Invalid;
  }
  return marks;
}

bool XarenaTeamSet::AnyOwnedMember() const {
  for (int32_t n = 0; n < kTeams; ++n) {
    const TeamPtr team = Team(n);
    if (!team) continue;
    // A team may still name a hero the player no longer owns, so a member id alone is not enough.
    for (int32_t member : team->mMembers)
      if (member > 0 && LocalPlayer::GetPawn(member)) return true;
  }
  return false;
}

float XarenaTeamSet::Power(int32_t n) const {
  const TeamPtr team = Team(n);
  if (!team) return 0.0f;
  UITeamHelper::TeamPawns pawns;
  (void)UITeamHelper::ReadMembers(*team, pawns);
  return PawnHelper::GetTeamPowerRating(pawns);
}

void XarenaTeamSnapshot::Take(const XarenaTeamSet& set) {
  // The old copies go first: Find returns the first match, and a leftover copy of the same id
  // would hide the new one. Pointers from Find end with the next Take.
  mTeams.clear();
  for (int32_t n = 0; n < XarenaTeamSet::kTeams; ++n)
    if (const auto team = set.Team(n)) mTeams.push_back(*team);
}

const DataStructure::TeamInstance* XarenaTeamSnapshot::Find(int16_t id) const {
  const auto it = std::find_if(mTeams.begin(), mTeams.end(), [id](const auto& t) { return t.mID == id; });
  return it == mTeams.end() ? nullptr : &*it;
}

bool XarenaTeamSnapshot::Changed(const DataStructure::TeamInstance& team) const {
  const auto* copy = Find(team.mID);
  // Compared position by position: two heroes swapped count as a change, a new loadout or preset
  // alone does not.
  return !copy || copy->mMembers != team.mMembers;
}

void XarenaTeamSnapshot::Restore(DataStructure::TeamInstance& team) const {
  const auto* copy = Find(team.mID);
  if (!copy) return;
  for (size_t p = 0; p < team.mMembers.size(); ++p) {
    const int32_t member = copy->mMembers[p];
    // With copied members {11, 0, 13, 14} and hero 13 gone since, the team becomes 11, empty,
    // empty, 14.
    if (member > 0 && LocalPlayer::GetPawn(member)) {
      team.mMembers[p] = member;
      team.mLoadouts[p] = copy->mLoadouts[p];
      team.mStrategyPreset[p] = copy->mStrategyPreset[p];
    } else {
      UITeamHelper::ClearPosition(team, static_cast<int32_t>(p));
    }
  }
}

bool XarenaTeamOrder::MoveUp(int32_t row) {
  if (!CanMoveUp(row)) return false;
  // MoveUp(2) turns {201, 202, 203} into {201, 203, 202}; row 0 has nothing above it and is
  // refused, which keeps row - 1 in range.
  std::swap(mShown[static_cast<size_t>(row)], mShown[static_cast<size_t>(row - 1)]);
  return true;
}

bool XarenaTeamOrder::MoveDown(int32_t row) {
  if (!CanMoveDown(row)) return false;
  std::swap(mShown[static_cast<size_t>(row)], mShown[static_cast<size_t>(row + 1)]);
  return true;
}

std::optional<XarenaTeamSet::Ids> XarenaTeamOrder::Changed() const {
  // Compares the final order, not the moves: a row moved up and back down leaves nothing to send.
  if (mShown == mCurrent) return std::nullopt;
  return mShown;
}
