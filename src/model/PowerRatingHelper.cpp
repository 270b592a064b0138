/*
 * Turns gear and heroes into a single rating and reorders lists by it. A hero rating follows a
 * fixed order: reset the shared aggregator, add the weapons, armour, gems and jewellery, refresh,
 * weigh the resulting attributes, detach. Other gear, such as skills and skins, is rated piece by
 * piece into a side sum. Active harmonics, and suits when a loadout is rated, add fixed amounts,
 * and globalScale is applied once to the total. RatedHeroOf stores such a rating in the hero it
 * builds, where GetShownPowerRatingOf finds it later.
 */
#include "model/PowerRatingHelper.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numeric>
#include <vector>

#include "model/GearHelper.h"
#include "model/GearView.h"
#include "model/LoadoutView.h"
#include "model/PawnAttributeAggregator.h"
#include "model/PawnBattleInfoAggregation.h"
#include "model/PawnBrief.h"
#include "model/PawnHelper.h"
#include "model/PawnInstance.h"
#include "model/PawnView.h"
#include "model/TalentInstance.h"
#include "platform/Log.h"
#include "tables/BattleAbilityType.h"
#include "tables/TalentTable.h"

namespace {

using GearList = std::vector<std::shared_ptr<Wrapper::Gear>>;

float ByRarity(const std::array<float, 5>& ratings, int32_t rarity) {
  // Rarity starts at 1 and the array at 0, so rarity 3 reads index 2: 300 for an ultra skill.
  if (rarity >= 1 && rarity <= 5) return ratings[static_cast<std::size_t>(rarity - 1)];
  Log::Warning("PowerRatingHelper: no rating for gear rarity {0}", rarity);
  return 0.0f;
}

// Worn gear goes through the aggregator; the rest is rated on its own.
bool Aggregated(GearType type) {
  // A type listed here must stay out of the callers' side sum, or its attributes would count
  // twice.
  return type == GearType::Weapon || type == GearType::Armor || type == GearType::Gem || type == GearType::Jewellery;
}

// The one aggregator every hero rating reuses, reset for the hero. The hero is held
// without ownership only while the rating runs (Detach lets go of it).
PawnAttributeAggregator& AggregatorFor(const Wrapper::Pawn& pawn, const GearList* talents) {
  static PawnAttributeAggregator aggregator(nullptr, nullptr);
  // The aliasing constructor with an empty owner gives a non-null pointer that counts and deletes
  // nothing, so the hero must outlive its use up to Detach.
  aggregator.ResetPawn(std::shared_ptr<const Wrapper::Pawn>(std::shared_ptr<void>(), &pawn), talents);
  // The aggregator is static, so gear of the hero rated before must go before this hero's is
  // added.
  aggregator.ClearEquipGear();
  return aggregator;
}

// Rates every entry once, then orders them by the cached ratings, ties in list order.
template <class T, class Rate>
void StableSortByRating(std::vector<std::shared_ptr<T>>& list, Rate rate) {
  std::vector<float> ratings;
  ratings.reserve(list.size());
  for (const auto& entry : list) ratings.push_back(entry ? rate(*entry) : 0.0f);
  std::vector<std::size_t> order(list.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  // Sorts positions, not entries, so that each rating still matches its entry: ratings 30, 10, 30
  // give the order 1, 0, 2.
  std::stable_sort(order.begin(), order.end(), [&](std::size_t l, std::size_t r) { return ratings[l] < ratings[r]; });
  std::vector<std::shared_ptr<T>> sorted;
  sorted.reserve(list.size());
  // Each position occurs once in order, so no entry is moved from twice.
  for (std::size_t i : order) sorted.push_back(std::move(list[i]));
  list = std::move(sorted);
}

}  // namespace

void PowerRatingHelper::SortByPower(std::vector<std::shared_ptr<Wrapper::Pawn>>& pawns) {
  StableSortByRating(pawns, [](const Wrapper::Pawn& pawn) { return GetPowerRatingOf(pawn); });
}

void PowerRatingHelper::SortByPower(std::vector<std::shared_ptr<Wrapper::Gear>>& gears) {
  StableSortByRating(gears, [](const Wrapper::Gear& gear) { return GetPowerRatingOf(&gear, true); });
}

float PowerRatingHelper::CalcPowerRating(const DataStructure::BattleAttributes& a,
                                         const DataStructure::BattleAttributeModifier& m) {
  // Attack counts as the mean of its bounds: 100 and 140 add 120. Scales even out the units: 1000
  // hitpoints add 60, a critical rate of 0.25 adds 30.
  return mainAttributeScale * (a.mVitality + a.mStrength + a.mDexterity + a.mWisdom) +
         maxHitpointScale * a.mMaxHitpoints + attackScale * (a.mMinAttack + a.mMaxAttack) * 0.5f +
         defenseScale * a.mDefense + resistanceScale * a.mResistance + accuracyScale * a.mAccuracy +
         evasionScale * a.mEvasion + criticalRateScale * a.mCriticalRate + criticalDamageScale * a.mCriticalDamageRate +
         parryRateScale * a.mBlockRate + parryDamageScale * a.mBlockDamageRate +
         ultraChargeSpeedScale * m.mUltraChargeSpeedMod + ultraAmplifierScale * m.mUltraAmplifierMod;
}

float PowerRatingHelper::GetPowerRatingOf(const Wrapper::Gear* gear, bool applyGlobalScale) {
  if (!gear) return 0.0f;
  float rating = 0.0f;
  switch (gear->type()) {
    case GearType::Weapon:
    case GearType::Armor:
    case GearType::Gem:
    case GearType::Skin:
    case GearType::Jewellery:
      // The result comes back through lastAttributes() and lastModifier(), so both are read
      // straight after this call.
      GearHelper::CalcPermanentAttributes(*gear, 0);
      rating = CalcPowerRating(GearHelper::lastAttributes(), GearHelper::lastModifier());
      for (int i = 0; i < Wrapper::Gear::kAbilitySlots; ++i) {
        const auto& row = gear->abilities()[i];
        if (!row || row->mType != BattleAbilityType::PermanentProportionalStat) continue;
        // Measures the rolled value against the middle of its range: bounds 0.02 and 0.06 give
        // 0.04, so a roll of 0.05 at rarity 3 adds 43.2 * 1.25 = 54.
        const float middle = (row->mParameterBounds[0][0] + row->mParameterBounds[0][1]) * 0.5f;
        if (middle == 0.0f) continue;  // no range to measure against
        rating += ByRarity(proportionalAttributeBaseRatings, gear->rarity()) * gear->GetParameter(i, 0, 0) / middle;
      }
      break;
    case GearType::Skill:
      // Subtype 0 is rated as an ultra skill, any other subtype as a passive one.
      rating = ByRarity(gear->subType() != 0 ? passiveSkillRatings : ultraSkillRatings, gear->rarity());
      break;
    // Gear of any other type rates 0, without a warning.
    default:
      break;
  }
  return applyGlobalScale ? rating * globalScale : rating;
}

float PowerRatingHelper::GetPowerRatingOf(const Wrapper::Pawn& pawn) {
  // Held in a local so that the loadout stays alive while its raw pointer is in use.
  const auto loadout = pawn.activeTeamLoadout();
  return GetPowerRatingOf(pawn, loadout.get());
}

// 812.9 shows as 812; NaN and infinity show as 0.
float PowerRatingHelper::ShownPoints(float rating) { return std::isfinite(rating) ? std::trunc(rating) : 0.0f; }

std::shared_ptr<Wrapper::Pawn> PowerRatingHelper::RatedHeroOf(const DataStructure::PawnBattleInfoAggregation& record,
                                                              std::span<const DataStructure::TalentInstance> talents) {
  auto hero = std::make_shared<Wrapper::Pawn>(std::make_shared<DataStructure::PawnInstance>(record.mPawnInstance));
  // Stored uncut; the cut to whole points happens when the rating is shown.
  hero->dispPowerRating = GetPowerRatingOf(*hero, record.mGearInstances, talents);
  return hero;
}

std::shared_ptr<Wrapper::Pawn> PowerRatingHelper::RatedHeroOf(const DataStructure::PawnBrief& brief) {
  auto hero = std::make_shared<Wrapper::Pawn>(std::make_shared<DataStructure::PawnInstance>(brief.mInstance));
  std::vector<DataStructure::GearInstance> worn;
  for (const int32_t kind : {brief.mUltraKind, brief.mSkinKind}) {
    // A kind of 0 or less means nothing is worn there, so no gear is made for it.
    if (kind <= 0) continue;
    DataStructure::GearInstance gear;
    gear.mKind = kind;
    gear.mLevel = 1;
    gear.mExclusivePawnID = brief.mInstance.mID;
    worn.push_back(gear);
  }
  hero->dispPowerRating = GetPowerRatingOf(*hero, worn, {});
  return hero;
}

float PowerRatingHelper::GetShownPowerRatingOf(const Wrapper::Pawn& pawn) {
  // A negative value means no rating was stored; a stored 0 counts and is shown as 0.
  if (pawn.dispPowerRating >= 0.0f) return ShownPoints(pawn.dispPowerRating);
  return ShownPoints(GetPowerRatingOf(pawn));
}

float PowerRatingHelper::GetPowerRatingOf(const Wrapper::Pawn& pawn, Wrapper::Loadout* loadout) {
  PawnAttributeAggregator& aggregator = AggregatorFor(pawn, nullptr);
  GearList slots;
  float others = 0.0f;
  if (loadout) {
    for (const auto& gear : loadout->gears()) {
      if (!gear) continue;
      // Collects aggregated and separately rated gear alike, since suits and harmonics are looked
      // up over the whole set.
      slots.push_back(gear);
      if (Aggregated(gear->type())) aggregator.AddEquipGear(gear);
      else others += GetPowerRatingOf(gear.get(), false);
    }
  }
  // Has to follow the last AddEquipGear and precede the reads of attributes() and modifier().
  aggregator.RefreshEquipGearAttributes(false);
  const float attributes = CalcPowerRating(aggregator.attributes(), aggregator.modifier());
  // Lets go of the borrowed hero, after the attributes have been turned into a number.
  aggregator.Detach();
  const auto suits = static_cast<float>(PawnHelper::GetListOfSuit(pawn, slots).size());
  const auto harmonics = static_cast<float>(PawnHelper::GetListOfActiveHarmonics(pawn, slots).size());
  // With 2000 from attributes, 300 from other gear, one suit and two harmonics: (300 + 2000 + 300
  // + 600) * 0.5 = 1600.
  return (others + attributes + suits * suitRating + harmonics * harmonicRating) * globalScale;
}

float PowerRatingHelper::GetPowerRatingOf(const Wrapper::Pawn& pawn, std::span<const DataStructure::GearInstance> gears,
                                          std::span<const DataStructure::TalentInstance> talents) {
  // The aggregator is given this list's address, so the list must stay in scope until Detach.
  const GearList talentGears = PawnHelper::GetListOfAppliedTalent(pawn, talents);
  PawnAttributeAggregator& aggregator = AggregatorFor(pawn, &talentGears);
  GearList views;
  float others = 0.0f;
  for (const auto& record : gears) {
    if (record.mKind <= 0) continue;
    auto gear = std::make_shared<Wrapper::Gear>(std::make_shared<DataStructure::GearInstance>(record));
    if (Aggregated(gear->type())) aggregator.AddEquipGear(gear);
    else others += GetPowerRatingOf(gear.get(), false);
    // The move empties gear, so it comes after the aggregator or the side sum has used it.
    views.push_back(std::move(gear));
  }
  aggregator.RefreshEquipGearAttributes(false);
  const float attributes = CalcPowerRating(aggregator.attributes(), aggregator.modifier());
  aggregator.Detach();
  const auto harmonics = static_cast<float>(PawnHelper::GetListOfActiveHarmonics(pawn, views).size());
  return (others + attributes + harmonics * harmonicRating) * globalScale;
}
