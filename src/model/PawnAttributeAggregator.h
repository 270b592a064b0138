#pragma once
// PawnAttributeAggregator: a hero's final attributes with the gear it wears and with a
// second gear set to compare against (a piece being tried on), formed in the one order
// of the attribute calculation: base attributes, then every contribution (the set's
// gear, applied talents, active team synergies, active harmonics when asked for, suit
// bonuses) through the gear rules, then the primary and secondary modifiers; and the
// attribute lines of a panel (a title and a value text each), differences coloured.
// The gear views in its lists belong to whoever made them. The final attributes change
// only in the two refresh operations. Main thread only.

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "model/BattleAttributeModifier.h"
#include "model/BattleAttributes.h"

enum class AttributeType : int32_t;
namespace Wrapper {
class Gear;
class Pawn;
}  // namespace Wrapper

class PawnAttributeAggregator {
 public:
  using GearList = std::vector<std::shared_ptr<Wrapper::Gear>>;

  static constexpr const char* colorCodeDegrade = "#FF9BA9";
  static constexpr const char* colorCodeUpgrade = "#AFEB9E";
  // The number pattern of an attribute shown as a percentage; null for one shown as an
  // integer.
  static const char* attributePercentageFormat(AttributeType type);

  // talents null: the talents the hero's account applies to it.
  PawnAttributeAggregator(std::shared_ptr<const Wrapper::Pawn> p, const GearList* talents);

  // Switches to another hero: base attributes, talents and synergies anew, no gear.
  void ResetPawn(std::shared_ptr<const Wrapper::Pawn> p, const GearList* talents);
  const DataStructure::BattleAttributes& attributes() const { return mEquipGearAttributes; }
  const DataStructure::BattleAttributeModifier& modifier() const { return mEquipGearAttributeModifier; }
  const DataStructure::BattleAttributes& compareAttributes() const { return mCompareGearAttributes; }
  const DataStructure::BattleAttributeModifier& compareModifier() const { return mCompareGearAttributeModifier; }
  const DataStructure::BattleAttributes& baseAttributes() const { return mBaseAttributes; }
  const GearList& equipGears() const { return mEquipGearList; }
  const GearList& compareGears() const { return mCompareGearList; }

  void ClearEquipGear();
  void ClearCompareGear();
  // Null entries are passed over.
  void AddEquipGear(const std::shared_ptr<Wrapper::Gear>& g);
  void AddEquipGear(std::span<const std::shared_ptr<Wrapper::Gear>> gears);
  void RemoveEquipGear(const std::shared_ptr<Wrapper::Gear>& g);
  void CopyCompareGearFromEquipGear();
  void AddCompareGear(const std::shared_ptr<Wrapper::Gear>& g);
  void RemoveCompareGear(const std::shared_ptr<Wrapper::Gear>& g);
  // Puts the gear into the compared set in place of what fills its slot: any weapon for
  // a weapon, the same sub type for armour and jewellery; other gear is only added.
  void ReplaceCompareGear(const std::shared_ptr<Wrapper::Gear>& g);
  void RefreshEquipGearAttributes(bool withHarmonic);
  void RefreshCompareGearAttributes(bool withHarmonic);
  // Lets go of the hero and the gear lists; the results stay.
  void Detach();

  // Starts a listing of the group's lines (empty: all types 0 to 21 in order): with
  // compare, lines show the difference of the compared set; with changedOnly, lines
  // without a difference are passed over.
  void BeginGettingAttributeString(bool compare, bool changedOnly, std::span<const AttributeType> group,
                                   bool useAbbrev);
  // The next line and its current value rounded (attack: the mean); false with empty
  // texts and 0 at the end of the group.
  bool NextAttributeStringAndValue(std::string& attributeTitle, std::string& attributeValue, int32_t& val);
  bool NextAttributeString(std::string& attributeTitle, std::string& attributeValue);
  // Whether the whole numbers of later lines are written in groups of three ("18,544");
  // plain digits by default.
  void SetGroupedDigits(bool grouped) { mGroupedDigits = grouped; }

 private:
  void Refresh(const GearList& gears, DataStructure::BattleAttributes& a, DataStructure::BattleAttributeModifier& m,
               bool withHarmonic);
  // The aggregator's own view of a harmonic or suit bonus kind, made on first use after
  // ResetPawn; null for a kind without a gear row.
  const std::shared_ptr<Wrapper::Gear>& ContributionView(int32_t kind);
  // Fills the value text of the line of type k; false when the line is passed over.
  bool ValueText(AttributeType k, std::string& text, int32_t& val) const;
  const char* Digits() const { return mGroupedDigits ? "N0" : ""; }

  DataStructure::BattleAttributes mBaseAttributes;
  DataStructure::BattleAttributes mEquipGearAttributes;
  DataStructure::BattleAttributes mCompareGearAttributes;
  DataStructure::BattleAttributeModifier mEquipGearAttributeModifier;
  DataStructure::BattleAttributeModifier mCompareGearAttributeModifier;
  GearList mEquipGearList;
  GearList mCompareGearList;
  GearList mTalentGearList;
  std::shared_ptr<GearList> mSynergyGear;   // null when the hero is not in the active team
  std::vector<int32_t> mContributionKinds;  // scratch of a refresh: the harmonic and suit kinds
  std::vector<std::pair<int32_t, std::shared_ptr<Wrapper::Gear>>> mContributionViews;
  int32_t mAttributeRetrieveIndex = 0;
  bool mAttributeRetrieveCompare = false;
  bool mAttributeRetrieveChangedOnly = false;
  std::vector<AttributeType> mAttributeRetrieveGroup;
  bool mUseAbbrev = true;
  bool mGroupedDigits = false;
  // The localised titles by type and form (full, abbreviated), looked up on first use
  // after ResetPawn; an empty entry is not looked up yet.
  std::array<std::array<std::string, 2>, 22> mTitles;
  std::shared_ptr<const Wrapper::Pawn> mPawn;
};
