#pragma once
// PawnHelper: the hero rules the attribute calculation, the power rating, the battle
// set-up and the hero screens share: the base attributes of a hero from its attribute
// tables, rarity and limit break; the primary and secondary modifier steps and the
// scale steps battle modes apply on top; the lists of gears that apply to a hero
// besides its worn gear (talents, team synergies, active harmonics, suit bonuses, the
// trait, the default weapon); team edits; merge and over-limit checks and the batch
// merge list; the power ordering and sums of heroes; faction and alias names. Static;
// main thread only. A missing table row answers "not possible".

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "model/GearSubCategory.h"

enum class AttributeType : int32_t;
class PawnFilter;
namespace DataStructure {
class BattleAttributeGroup;
class BattleAttributeModifier;
class BattleAttributes;
class GearInstance;
class MonsterAttributeScale;
class PawnMergeCombine;
class TalentInstance;
class TeamInstance;
}  // namespace DataStructure
namespace Wrapper {
class Gear;
class Pawn;
}  // namespace Wrapper

class PawnHelper {
 public:
  using GearList = std::vector<std::shared_ptr<Wrapper::Gear>>;
  using PawnList = std::vector<std::shared_ptr<Wrapper::Pawn>>;

  // Defense and resistance never fall below this in a challenge (challenge level >= 1).
  static constexpr float minDefOrResInExpedition = 100.0f;
  // The sub-categories the change-gear screens show per class kind 1 to 3.
  static constexpr std::array<std::array<GearSubCategory, 6>, 3> EquippableGearPerClass{{
      {GearSubCategory::Sword, GearSubCategory::Lance, GearSubCategory::HeavyHeadgear, GearSubCategory::HeavyArmor,
       GearSubCategory::HeavyFootwear, GearSubCategory::Amulet},
      {GearSubCategory::Bow, GearSubCategory::Dagger, GearSubCategory::MediumHeadgear, GearSubCategory::MediumArmor,
       GearSubCategory::MediumFootwear, GearSubCategory::Amulet},
      {GearSubCategory::Rod, GearSubCategory::Orb, GearSubCategory::LightHeadgear, GearSubCategory::LightArmor,
       GearSubCategory::LightFootwear, GearSubCategory::Amulet},
  }};

  // ---- attribute steps, in the order they apply ----

  // Fills the hero's base attributes; externGroup / externLevel below 1 mean the
  // hero's own attribute group and level. The set is not reset first.
  static void CalculatePrimaryAttributes(const Wrapper::Pawn& pawn, DataStructure::BattleAttributes& attributes,
                                         int32_t externGroup = 0, int16_t externLevel = 0);
  static void ApplyPrimaryAttributeModifier(DataStructure::BattleAttributes& attributes,
                                            const DataStructure::BattleAttributeModifier& mod);
  // Does nothing: it holds the place between the two modifier steps.
  static void CalculateSecondaryAttributes(DataStructure::BattleAttributes& attributes,
                                           std::span<const std::shared_ptr<Wrapper::Gear>> listOfGears,
                                           int32_t pawnFaction);
  static void ApplySecondaryAttributeModifier(DataStructure::BattleAttributes& attributes,
                                              const DataStructure::BattleAttributeModifier& mod);
  static void ApplySecondaryAttributeModifier(DataStructure::BattleAttributes& attributes,
                                              const DataStructure::BattleAttributeModifier& mod,
                                              const DataStructure::BattleAttributes& baseAttributes);
  // A mode's or stage's multipliers (null: nothing), then the challenge floor.
  static void ApplyAttributeScale(DataStructure::BattleAttributes& attributes,
                                  const DataStructure::BattleAttributeGroup* addition, int32_t challengeLevel);
  static void ApplyMonsterAttributeScale(DataStructure::BattleAttributes& attributes,
                                         const DataStructure::MonsterAttributeScale& scale);
  static void ApplyGlobalScale(DataStructure::BattleAttributes& attributes, float globalScale);
  // The explanation of a primary attribute (0 to 3) with the server's conversion factors.
  static std::string GetAttributeDesc(AttributeType attr);

  // ---- contributions ----

  // The account's talents that apply to the hero, as gears; none for a hero the account
  // does not hold.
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
  // The gear kinds of the two lists above, appended to kinds in list order (callers
  // that keep their own views of them reuse the vector).
  static void AppendActiveHarmonicKinds(const Wrapper::Pawn& pw, std::span<const std::shared_ptr<Wrapper::Gear>> gears,
                                        std::vector<int32_t>& kinds);
  static void AppendSuitKinds(std::span<const std::shared_ptr<Wrapper::Gear>> gears, std::vector<int32_t>& kinds);
  // Appends the hero's trait when it has one and a rarity of 1 or more.
  static void AddTraitToGearList(const Wrapper::Pawn& pw, GearList& listOfGears);
  // The records whose kind is in the gear table, only the first weapon among them; the
  // hero's default weapon (id 0, level 1) when none is left.
  static std::vector<DataStructure::GearInstance> VerifyAndCreateListOfGear(
      const Wrapper::Pawn& pawn, std::span<const DataStructure::GearInstance> gil);

  // ---- teams ----

  static void SwapPawnsInTeam(DataStructure::TeamInstance& team, int32_t a, int32_t b);
  // False with "team_same_pawn" when another position holds an owned hero of the kind.
  static bool IsValidTeamEdit(const DataStructure::TeamInstance& team, int32_t index, const Wrapper::Pawn& pawn,
                              std::string& reason);
  static bool ContainsPawnInTeams(std::span<const int32_t> teams, const Wrapper::Pawn& pawn, bool compareIdOnly);
  // Per required weapon type, 1 where no selected hero is left to meet it, else 0.
  static std::vector<int32_t> GetClassDifference(std::span<const int32_t> requirement,
                                                 std::span<const std::shared_ptr<Wrapper::Pawn>> selection);
  static bool BarracksCapacityCheck(std::string& explain);

  // ---- merge and over-limit ----

  static bool FilterCheck(const Wrapper::Pawn* p, const PawnFilter* filter);
  static bool IsMergeable(const Wrapper::Pawn* pawn);
  static bool CanOverLimit(const Wrapper::Pawn* pawn);
  // Every merge the roster allows per hero kind and rarity, prices not checked.
  static std::vector<DataStructure::PawnMergeCombine> GetBatchMergeList();
  static std::string GetFilterDesc(const PawnFilter& filter);

  // ---- power ----

  // Reorders by ascending power rating; equal ratings keep their order. Each hero is
  // rated once per call.
  static void SortPawnsByPower(PawnList& pawns);
  // The sum of the shown ratings (whole points) of the heroes present: what their cards add
  // up to.
  static float GetTeamPowerRating(std::span<const std::shared_ptr<Wrapper::Pawn>> pawns);

  // ---- other rules ----

  static int32_t LevelUpRequiringExperience(int32_t level);
  static int32_t LevelUpRequiringSilver(int32_t level);
  // Limit break, rarity and level descending, then kind (same class) or class ascending.
  static int PawnComparer(const Wrapper::Pawn& lhs, const Wrapper::Pawn& rhs);
  static std::string GetFactionName(int32_t faction, bool withColor);
  static std::string GetPawnAliasName(int32_t pawnKind);

  // ---- skill descriptions (PawnHelperSkillDesc.cpp) ----

  // One named formula of an ability built for a description; Evaluate throws
  // std::exception when the value cannot be had without a hero.
  struct SkillFormula {
    std::string mName;
    std::function<float()> mEvaluate;
  };
  // The formulas of the ability the ability framework builds for a gear slot without a
  // hero, in order; empty for a slot that gives no ability. Throws std::exception when
  // building fails. The framework installs it; none installed: no slot gives formulas.
  using SkillFormulaSource =
      std::function<std::vector<SkillFormula>(const std::shared_ptr<Wrapper::Gear>& gear, int32_t slot)>;
  static void SetSkillFormulaSource(SkillFormulaSource source);

  // The localised description of the gear's abilities with the placeholders {N},
  // {N%}, {N%d} and {N%c} of each formula N filled; a gear whose description key is
  // "-1" describes its permanent attribute abilities instead.
  static std::string GetSkillDesc(const std::shared_ptr<Wrapper::Gear>& gear);
  // The same for a new gear of the kind at level 1.
  static std::string GetSkillDesc(int32_t skillKind);
  // The slot descriptions of the gear's abilities, joined by commas.
  static std::string GetDescForPermanentAttributePassiveSkill(const Wrapper::Gear& gear);
  // No row: false; an applicable class mask below 1: any class; else the class's bit
  // (the skill's GearTable row, or null).
  template <class SkillRow>
  static bool IsSkillFitPawnClass(const SkillRow* mSkillData, int32_t pawnClass) {
    if (!mSkillData) return false;
    if (mSkillData->mApplicableClass < 1) return true;
    return (mSkillData->mApplicableClass & static_cast<int32_t>(1u << (static_cast<uint32_t>(pawnClass) & 31u))) != 0;
  }
  // The upgrade costs of the skill's levels below its own plus its rarity's salvage
  // value; 0 without a gear or for a gear that is not a skill.
  static int32_t GetSkillSalvageExp(const Wrapper::Gear* gear);
};
