#pragma once
// TeamSummary: another player's four-hero team as the rows of the competitive screens
// show it (the Arena's rivals, the guild war's participants and rivals): each hero
// dressed in the first of its records that is a skin of it, each card carrying the
// hero's last ultra, and the team's rating, the sum of the cards' whole points. A slot
// whose hero kind is below 1 is an empty place without an ultra, adding nothing.
// The row formats the rating and drives its synergy icon from pawns(). Main thread only.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>

#include "model/PawnBattleInfoAggregation.h"
#include "model/TalentInstance.h"
#include "platform/Ref.h"

class UIModulePawnListing;
namespace Wrapper {
class Pawn;
}

class TeamSummary {
 public:
  static constexpr int kTeamSize = 4;
  using PawnPtr = std::shared_ptr<Wrapper::Pawn>;
  using Team = std::span<const DataStructure::PawnBattleInfoAggregation, kTeamSize>;
  using Talents = std::span<const DataStructure::TalentInstance>;

  // The heroes on the listing's cards; a null listing shows nothing but still rates.
  explicit TeamSummary(Ref<UIModulePawnListing> listing = {});

  // Builds the four heroes and shows them; returns the team's rating.
  double Show(Team team, Talents talents);
  // Four empty places, rating 0.
  void SetEmpty();

  // The team's rating without building a row: what Show returns.
  static double Rating(Team team, Talents talents);

  const std::array<PawnPtr, kTeamSize>& pawns() const { return mPawns; }
  double rating() const { return mRating; }
  // The gear kind shown as the slot's ultra; none without one.
  std::optional<int32_t> ultraKind(int slot) const;

 private:
  void ShowOnListing(const std::array<const DataStructure::GearInstance*, kTeamSize>& ultras);

  Ref<UIModulePawnListing> mListing;
  std::array<PawnPtr, kTeamSize> mPawns;
  std::array<std::optional<int32_t>, kTeamSize> mUltraKinds;
  double mRating = 0.0;
};
