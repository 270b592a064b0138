#pragma once
// PawnAttributeAggregator: a hero's final attributes with the gear it wears, formed in
// the one order of the attribute calculation: base attributes, then every contribution
// (worn gear, applied talents, active team synergies, active harmonics when asked for,
// suit bonuses) through the gear rules, then the primary and secondary modifiers. The
// gear views in its lists belong to whoever made them. Main thread only.

#include <memory>
#include <vector>

#include "model/BattleAttributeModifier.h"
#include "model/BattleAttributes.h"

namespace Wrapper {
class Gear;
class Pawn;
}  // namespace Wrapper

class PawnAttributeAggregator {
 public:
  using GearList = std::vector<std::shared_ptr<Wrapper::Gear>>;

  // talents null: the talents the hero's account applies to it.
  PawnAttributeAggregator(std::shared_ptr<const Wrapper::Pawn> p, const GearList* talents);

  // Switches to another hero: base attributes, talents and synergies anew, no gear.
  void ResetPawn(std::shared_ptr<const Wrapper::Pawn> p, const GearList* talents);
  const DataStructure::BattleAttributes& attributes() const { return mEquipGearAttributes; }
  const DataStructure::BattleAttributeModifier& modifier() const { return mEquipGearAttributeModifier; }
  const DataStructure::BattleAttributes& baseAttributes() const { return mBaseAttributes; }
  void ClearEquipGear();
  void AddEquipGear(const std::shared_ptr<Wrapper::Gear>& g);
  // Recomputes the final attributes of the worn set.
  void RefreshEquipGearAttributes(bool withHarmonic);
  // Lets go of the hero and the gear lists; the results stay.
  void Detach();

 private:
  DataStructure::BattleAttributes mBaseAttributes;
  DataStructure::BattleAttributes mEquipGearAttributes;
  DataStructure::BattleAttributeModifier mEquipGearAttributeModifier;
  GearList mEquipGearList;
  GearList mTalentGearList;
  std::shared_ptr<GearList> mSynergyGear;  // null when the hero is not in the active team
  std::shared_ptr<const Wrapper::Pawn> mPawn;
};
