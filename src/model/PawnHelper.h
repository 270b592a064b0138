#pragma once
// PawnHelper: the hero rules the attribute calculation and the power rating share: the
// base attributes of a hero from its attribute tables, rarity and limit break; the
// primary and secondary modifier steps; the lists of gears that apply to a hero
// besides its worn gear (talents, team synergies, active harmonics, suit bonuses); and
// the power ordering and sums of heroes. Static; main thread only.

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace DataStructure {
class BattleAttributeModifier;
class BattleAttributes;
class TalentInstance;
}  // namespace DataStructure
namespace Wrapper {
class Gear;
class Pawn;
}  // namespace Wrapper

class PawnHelper {
 public:
  using GearList = std::vector<std::shared_ptr<Wrapper::Gear>>;
  using PawnList = std::vector<std::shared_ptr<Wrapper::Pawn>>;

  // Fills the hero's base attributes; externGroup / externLevel below 1 mean the
  // hero's own attribute group and level. The set is not reset first.
  static void CalculatePrimaryAttributes(const Wrapper::Pawn& pawn, DataStructure::BattleAttributes& attributes,
                                         int32_t externGroup = 0, int16_t externLevel = 0);
  static void ApplyPrimaryAttributeModifier(DataStructure::BattleAttributes& attributes,
                                            const DataStructure::BattleAttributeModifier& mod);
  static void ApplySecondaryAttributeModifier(DataStructure::BattleAttributes& attributes,
                                              const DataStructure::BattleAttributeModifier& mod);
  static void ApplySecondaryAttributeModifier(DataStructure::BattleAttributes& attributes,
                                              const DataStructure::BattleAttributeModifier& mod,
                                              const DataStructure::BattleAttributes& baseAttributes);

  // The account's talents that apply to the hero, as gears.
  static GearList GetListOfAppliedTalent(const Wrapper::Pawn& pw);
  static GearList GetListOfAppliedTalent(const Wrapper::Pawn& pw,
                                         std::span<const DataStructure::TalentInstance> listOfTalents);
  // The active team's synergies when the hero is in the active team; none otherwise.
  static std::shared_ptr<GearList> GetActiveSynergy(const Wrapper::Pawn& pawn);
  static GearList GetActiveSynergy(std::span<const std::shared_ptr<Wrapper::Pawn>> team);
  // The harmonics the star stones of the hero's faction among the gears activate.
  static GearList GetListOfActiveHarmonics(const Wrapper::Pawn& pw,
                                           std::span<const std::shared_ptr<Wrapper::Gear>> gears);
  // One bonus gear per full set of a suit among the weapons and armour.
  static GearList GetListOfSuit(const Wrapper::Pawn& pw, std::span<const std::shared_ptr<Wrapper::Gear>> gears);

  // Reorders by ascending power rating; equal ratings keep their order. Each hero is
  // rated once per call.
  static void SortPawnsByPower(PawnList& pawns);
  // The sum of the ratings of the heroes present.
  static float GetTeamPowerRating(std::span<const std::shared_ptr<Wrapper::Pawn>> pawns);

  static int32_t LevelUpRequiringExperience(int32_t level);
};
