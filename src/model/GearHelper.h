#pragma once
// GearHelper: the gear rules under the attribute calculation. Each gear's "permanent"
// abilities become flat attribute values (PermanentBaseStat) and proportional modifiers
// (PermanentProportionalStat) by the effect each ability names. Also the gear's full
// name and the wrapping of a record into a view. Static; main thread only: the scratch
// results of CalcPermanentAttributes are valid until the next call.

#include <cstdint>
#include <memory>
#include <string>

#include "model/BattleAttributeModifier.h"
#include "model/BattleAttributes.h"

enum class BattleEffectType : int32_t;
namespace DataStructure {
class GearInstance;
}
namespace Wrapper {
class Gear;
}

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

  // A new view over the record when its kind is in the gear table; null otherwise.
  static std::shared_ptr<Wrapper::Gear> CreateWrapper(const DataStructure::GearInstance& gi);
  // A view of a fresh record of the kind (every other field 0), or null as above.
  static std::shared_ptr<Wrapper::Gear> CreateWrapper(int32_t kind, int16_t level = 0);
  // A weapon or armour variant: the localised root name and variant word, the word
  // first in the Chinese languages; any other gear: its localised name.
  static std::string GetFullName(int32_t kind);

 private:
  static inline DataStructure::BattleAttributes mAttributes;
  static inline DataStructure::BattleAttributeModifier mModifier;
};
