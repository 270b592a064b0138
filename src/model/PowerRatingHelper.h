#pragma once
// PowerRatingHelper: the single power number the client shows for a gear, a hero and a
// team, and sorts heroes by: a weighted sum of the final attributes plus fixed ratings
// of skills, active harmonics and suit bonuses. The client computes it itself; only the
// team-sharing chat message carries it off. Static; main thread only, one rating at a
// time (the hero ratings share one aggregator).

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace DataStructure {
class BattleAttributeModifier;
class BattleAttributes;
class GearInstance;
class PawnBattleInfoAggregation;
class PawnBrief;
class TalentInstance;
}  // namespace DataStructure
namespace Wrapper {
class Gear;
class Loadout;
class Pawn;
}  // namespace Wrapper

class PowerRatingHelper {
 public:
  static constexpr float globalScale = 0.5f;
  static constexpr float mainAttributeScale = 3.0f;
  static constexpr float maxHitpointScale = 0.06f;
  static constexpr float attackScale = 1.0f;
  static constexpr float defenseScale = 0.5f;
  static constexpr float resistanceScale = 0.65f;
  static constexpr float accuracyScale = 0.2f;
  static constexpr float evasionScale = 0.2f;
  static constexpr float criticalRateScale = 120.0f;
  static constexpr float criticalDamageScale = 120.0f;
  static constexpr float parryRateScale = 120.0f;
  static constexpr float parryDamageScale = 120.0f;
  static constexpr float ultraChargeSpeedScale = 1.0f;
  static constexpr float ultraAmplifierScale = 0.1f;
  // By gear rarity 1 to 5; another rarity rates 0.
  static constexpr std::array<float, 5> ultraSkillRatings{0, 150, 300, 450, 600};
  static constexpr std::array<float, 5> passiveSkillRatings{0, 50, 100, 150, 200};
  static constexpr std::array<float, 5> proportionalAttributeBaseRatings{14.4f, 28.8f, 43.2f, 72, 72};
  static constexpr float harmonicRating = 300;
  static constexpr float suitRating = 300;

  // One gear on its own; null rates 0.
  static float GetPowerRatingOf(const Wrapper::Gear* gear, bool applyGlobalScale);
  // The hero in its active-team loadout (its main loadout outside the active team).
  static float GetPowerRatingOf(const Wrapper::Pawn& pawn);
  // The hero in a given loadout; null: no gear.
  static float GetPowerRatingOf(const Wrapper::Pawn& pawn, Wrapper::Loadout* loadout);
  // Another player's hero from the records the server sends; there is no suit term.
  static float GetPowerRatingOf(const Wrapper::Pawn& pawn, std::span<const DataStructure::GearInstance> gears,
                                std::span<const DataStructure::TalentInstance> talents);
  // A hero of another player's team record: the view over its hero instance, whose card
  // shows the rating of the record's gear and the player's talents. Every screen that
  // shows such a hero (team entry, battle statistics) rates it this way.
  static std::shared_ptr<Wrapper::Pawn> RatedHeroOf(const DataStructure::PawnBattleInfoAggregation& record,
                                                    std::span<const DataStructure::TalentInstance> talents);
  // A hero of another player's brief: the view over its hero instance, rated with what the
  // brief says it wears (its ultra and its skin, at level 1) and no talents.
  static std::shared_ptr<Wrapper::Pawn> RatedHeroOf(const DataStructure::PawnBrief& brief);

  // The whole points a hero's card shows of its rating (cut toward zero; not finite: 0): a
  // team's power adds up these, so that it reads as the sum of its cards. A hero with a
  // shown rating of its own (dispPowerRating) shows that.
  static float GetShownPowerRatingOf(const Wrapper::Pawn& pawn);
  static float ShownPoints(float rating);

  // Reorder by ascending rating (a gear's with the global scale), equal ratings in their
  // order, null entries rating 0. Each entry is rated once per sort, not per comparison.
  static void SortByPower(std::vector<std::shared_ptr<Wrapper::Pawn>>& pawns);
  static void SortByPower(std::vector<std::shared_ptr<Wrapper::Gear>>& gears);

 private:
  static float CalcPowerRating(const DataStructure::BattleAttributes& attributes,
                               const DataStructure::BattleAttributeModifier& modifier);
};
