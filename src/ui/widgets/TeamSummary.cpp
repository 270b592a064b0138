/*
 * Turns four battle records into rated heroes, puts them on a card listing and adds up their
 * power. Show fills the hero array and collects each slot's ultra record, then ShowOnListing
 * refreshes the cards from that array and hangs the ultras on them. SetEmpty takes the same path
 * with nothing in it, while Rating does only the sum and touches no widget.
 */
#include "ui/widgets/TeamSummary.h"

#include "model/PawnView.h"
#include "model/PowerRatingHelper.h"
#include "tables/GearTable.h"
#include "ui/widgets/UIModulePawnListing.h"
#include "ui/widgets/UltraIcon.h"

TeamSummary::TeamSummary(Ref<UIModulePawnListing> listing) : mListing(std::move(listing)) {}

std::optional<int32_t> TeamSummary::ultraKind(int slot) const {
  if (slot < 0 || slot >= kTeamSize) return std::nullopt;
  return mUltraKinds[static_cast<std::size_t>(slot)];
}

double TeamSummary::Show(Team team, Talents talents) {
  mRating = 0.0;
  std::array<const DataStructure::GearInstance*, kTeamSize> ultras{};
  for (std::size_t slot = 0; slot < kTeamSize; ++slot) {
    const DataStructure::PawnBattleInfoAggregation& member = team[slot];
    // Cleared before the kind test, so a row that is shown again does not keep the previous team's
    // hero in a slot that is now empty.
    mPawns[slot] = nullptr;
    if (member.mPawnInstance.mKind < 1) continue;
    PawnPtr hero = PowerRatingHelper::RatedHeroOf(member, talents);
    mRating += PowerRatingHelper::GetShownPowerRatingOf(*hero);
    // This points into the caller's records, so it is used only within this call; what outlasts it
    // is the kind kept in mUltraKinds.
    if (const auto ultra = UltraIcon::LastUltraOf(member.mGearInstances)) ultras[slot] = &member.mGearInstances[*ultra];
    // The first record that is a skin of this hero dresses it.
    for (const DataStructure::GearInstance& gear : member.mGearInstances) {
      if (gear.mKind != 0 && GearTable::IsValidSkinKindForPawn(gear.mKind, member.mPawnInstance.mKind)) {
        hero->SetDisplaySkinKind(gear.mKind);
        break;
      }
    }
    mPawns[slot] = std::move(hero);
  }
  ShowOnListing(ultras);
  return mRating;
}

void TeamSummary::SetEmpty() {
  mPawns = {};
  mRating = 0.0;
  ShowOnListing({});
}

// Must apply the same kind test and the same power call as Show, or the two totals drift apart.
double TeamSummary::Rating(Team team, Talents talents) {
  double rating = 0.0;
  for (const DataStructure::PawnBattleInfoAggregation& member : team)
    if (member.mPawnInstance.mKind >= 1)
      rating += PowerRatingHelper::GetShownPowerRatingOf(*PowerRatingHelper::RatedHeroOf(member, talents));
  return rating;
}

void TeamSummary::ShowOnListing(const std::array<const DataStructure::GearInstance*, kTeamSize>& ultras) {
  // The listing makes its cards on its first refresh; each card carries its ultra frame.
  UIModulePawnListing* listing = mListing.Get();
  if (listing) listing->Refresh(std::span<const PawnPtr>(mPawns));
  for (int slot = 0; slot < kTeamSize; ++slot) {
    UIModulePawnListing::PawnEntry* card = listing ? listing->GetEntry(slot) : nullptr;
    mUltraKinds[static_cast<std::size_t>(slot)] =
        UltraIcon::ShowOnCard(card ? card->object() : nullptr, ultras[static_cast<std::size_t>(slot)]);
  }
}
