#pragma once
// GearHelper: the gear rules under the attribute calculation. Each gear's "permanent"
// abilities become flat attribute values (PermanentBaseStat) and proportional modifiers
// (PermanentProportionalStat) by the effect each ability names. Also the rolls of a new
// gear's parameter deviations, the wrapping of a record into a view, and the gear texts
// (ability values, names, full names), display sub-categories and colours, the
// inventory capacity checks, suit part counts and the sort orders of gear lists.
// Static; main thread only: the scratch results of CalcPermanentAttributes are valid
// until the next call, and the colour override is shared by every caller.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "model/BattleAttributeModifier.h"
#include "model/BattleAttributes.h"
#include "model/GearSubCategory.h"
#include "model/ItemType.h"
#include "tables/AbilityTable.h"
#include "tables/GearTable.h"
#include "tables/PawnTable.h"

enum class BattleEffectType : int32_t;
namespace DataStructure {
class GearInstance;
}
namespace Wrapper {
class Gear;
class Loadout;
}  // namespace Wrapper

class GearHelper {
 public:
  // Resets the scratch records and fills them from the gear's abilities, skipping rows a
  // hero of pawnFaction cannot use (0: any faction) and star-stone abilities the stone's
  // quality has not unlocked.
  static void CalcPermanentAttributes(const Wrapper::Gear& gear, int32_t pawnFaction);
  // Adds the gear's contribution to a hero's attributes and modifier. A weapon's or an
  // armour's proportional values scale only its own flat values and never reach mod.
  static void ApplyPermanentAttributes(DataStructure::BattleAttributes& attributes,
                                       DataStructure::BattleAttributeModifier& mod, const Wrapper::Gear& gear,
                                       int32_t pawnFaction);
  // The flat and the proportional column of the effect mapping; other effects add nothing.
  static void ApplyPermanentAttribute(DataStructure::BattleAttributes& attributes, BattleEffectType type, float value);
  static void ApplyPermanentModifier(DataStructure::BattleAttributeModifier& mod, BattleEffectType type, float value);
  static const DataStructure::BattleAttributes& lastAttributes() { return mAttributes; }
  static const DataStructure::BattleAttributeModifier& lastModifier() { return mModifier; }

  // Rolls the deviations of the record's rolled abilities, each parameter uniformly
  // within plus or minus the width of its bounds; a missing row leaves its deviations.
  static void RollGearParameters(DataStructure::GearInstance& gi);

  // A new view over the record when its kind is in the gear table; null otherwise.
  static std::shared_ptr<Wrapper::Gear> CreateWrapper(const DataStructure::GearInstance& gi);
  // A view of a fresh record of the kind (every other field 0), or null as above.
  static std::shared_ptr<Wrapper::Gear> CreateWrapper(int32_t kind, int16_t level = 0);
  // A weapon or armour variant: the localised root name and variant word, the word
  // first in the Chinese languages; any other gear: its localised name.
  static std::string GetFullName(int32_t kind);

  // ---- texts ----

  using Color32 = std::array<uint8_t, 4>;  // RGBA
  static constexpr std::array<Color32, 5> GearRarityColor{
      {{190, 190, 195, 255}, {120, 140, 212, 255}, {235, 108, 212, 255}, {242, 175, 102, 255}, {140, 212, 140, 255}}};

  // Ability values in texts are coloured with the code (hex digits, no "#") while it is
  // not empty; screens set it around their texts and put it back to empty.
  static void attributeColor(const std::string& code);
  static bool GearAttributeColorOverride() { return mColorOverride; }
  static const std::string& GearAttributeColorCode() { return mColorCode; }

  static bool IsPercentageEffect(BattleEffectType effect);
  // The localised description of ability slot i filled with its value; none when the
  // slot has no row or the row no description key.
  static std::optional<std::string> GetAbilityDescString(const Wrapper::Gear& gear, int32_t abilityIndex,
                                                         bool showFaction);
  // Whether slot i of gear shows a gain over the same slot of baseline: a line the
  // baseline lacks, or a parameter 0 that rises and reads differently. A line that reads
  // the same (or falls) is no gain.
  static bool AbilityRises(const Wrapper::Gear& baseline, const Wrapper::Gear& gear, int32_t abilityIndex);
  // A table ability's description filled with the range of its parameter 0.
  static std::string GetAbilityDescString(const AbilityTable::Data& abi);
  static std::string GetAbilityNumberString(const Wrapper::Gear& gear, int32_t abilityIndex);
  static std::string GetTalentNumberString(const Wrapper::Gear& gw);
  static std::string GetCommonTalentNextNumberString(const Wrapper::Gear& gw, int32_t abilityIndex);
  // The description without its value and without any "+" or "-".
  static std::string GetGearAttributeName(const Wrapper::Gear& gear, int32_t abilityIndex);
  static std::string GetGearAttributeName(const AbilityTable::Data& abi);
  // The change of parameter 0 from the origin quality to the target quality.
  static std::string GetGearAttributeDiffValue(const Wrapper::Gear& gear, int32_t abilityIndex, int16_t originQuality,
                                               int16_t targetQuality);

  // ---- categories and colours ----

  static GearSubCategory GetSubCategoryOfGear(const Wrapper::Gear& gear);
  static GearSubCategory GetSubCategoryOfArmorType(ArmorType armorType, int32_t classKind);
  static GearSubCategory GetSubCategoryOfJewelleryType(JewelleryType jewelleryType);
  // The colour of the rarity 1 to 5 (a skill always the first); another rarity logs and
  // takes the first colour.
  static Color32 GearDisplayColor(const Wrapper::Gear& gear);
  static Color32 GearDisplayColor(int32_t rarity);

  // ---- capacity ----

  // The first full inventory (gear, skill scrolls, star stones) with its localised
  // explanation; Count and an empty explanation when none is full.
  static ItemType InventoryCapacityCheck(std::string& explain);
  static bool IsGearFull();
  static bool IsGemFull();
  static bool IsSkillFull();

  // ---- other ----

  static std::string GetSkillScrollIconName(const GearTable::Data& geardata);
  // The hero row a skin belongs to; null for a kind that is not a skin.
  static std::shared_ptr<PawnTable::Data> GetPawnDataForSkin(int32_t skinKind);
  // How many pieces of the gear's suit count for it in the loadout: the suit size when
  // the gear falls in a completed set, else the pieces of the unfinished set.
  static int32_t GetEquipedSuitPartNum(const Wrapper::Gear* gear, int32_t totalPartNum, Wrapper::Loadout& loadout);

  // Sort orders of gear lists; a negative result puts lhs first.
  static int GearComparer(const Wrapper::Gear& lhs, const Wrapper::Gear& rhs);
  static int GemComparer(const Wrapper::Gear& lhs, const Wrapper::Gear& rhs);
  static int SkillComparer(const Wrapper::Gear& lhs, const Wrapper::Gear& rhs);
  static int SkillComparer2(const Wrapper::Gear& lhs, const Wrapper::Gear& rhs);

 private:
  static inline DataStructure::BattleAttributes mAttributes;
  static inline DataStructure::BattleAttributeModifier mModifier;
  static inline bool mColorOverride = false;
  static inline std::string mColorCode;
};
