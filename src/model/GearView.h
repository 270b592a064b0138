#pragma once
// Wrapper::Gear: the run-time view of one owned piece of gear (weapon, armour,
// jewellery, skill scroll, star stone, skin, talent, trait, harmonic, suit bonus,
// bond). It joins a GearInstance record with its gear row, the quality row of the
// reinforce table and the eight ability rows the gear carries (0-4 from the gear row,
// 5-7 rolled), and keeps which hero wears it. The record is shared with the player
// cache: a change the server reports is applied to it in place (UpdateValue).
//
// Wearer tracking: a gear may sit in several loadouts of one hero (the main loadout and
// its templates), so the view counts the holds of its wearer. Main thread only.

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "model/GearInstance.h"
#include "tables/AbilityTable.h"
#include "tables/GearReinforceTable.h"
#include "tables/GearTable.h"

namespace Wrapper {

class Pawn;

class Gear {
 public:
  static constexpr int kAbilitySlots = 8;
  static constexpr int kTableAbilities = 5;  // slots 0-4; 5-7 are the rolled ones
  using Abilities = std::array<std::shared_ptr<AbilityTable::Data>, kAbilitySlots>;

  // A view over the record, which it shares.
  explicit Gear(std::shared_ptr<DataStructure::GearInstance> gi);
  // A preview at another level and quality over a fresh record copied from copyFrom.
  Gear(const Gear& copyFrom, int16_t level, int16_t quality);
  // A copy over a fresh record bound to another exclusive hero.
  Gear(const Gear& copyFrom, int32_t exclusivePawn);
  virtual ~Gear() = default;
  Gear(const Gear&) = delete;
  Gear& operator=(const Gear&) = delete;

  const DataStructure::GearInstance& Instance() const { return *mInstance; }
  const std::shared_ptr<DataStructure::GearInstance>& instancePtr() const { return mInstance; }
  // The gear row; null when the kind has no row.
  const std::shared_ptr<GearTable::Data>& data() const { return mData; }
  const std::shared_ptr<GearReinforceTable::Data>& qualityData() const { return mQualityData; }
  int32_t id() const { return mInstance->mID; }
  int32_t kind() const { return mInstance->mKind; }
  int16_t quality() const { return mInstance->mQuality; }
  int16_t level() const { return mInstance->mLevel; }
  int32_t experience() const { return mInstance->mExperience; }
  virtual int32_t exclusivePawn() const { return mInstance->mExclusivePawnID; }
  // The row's type, sub type and rarity; Undefined_0, -1 and 0 without a row.
  GearType type() const { return mData ? mData->mType : GearType::Undefined_0; }
  int32_t subType() const { return mData ? mData->mSubType : -1; }
  int32_t rarity() const { return mData ? mData->mRarity : 0; }

  // The wearer among the owned heroes; null for a skin, for nobody and for a wearer
  // that is not owned.
  std::shared_ptr<Pawn> equipPawn() const;
  int32_t equipPawnID() const { return mEquipPawnID; }
  int32_t numEquipLoadout() const { return mNumEquipLoadout; }
  bool hasEquipPawn() const { return mEquipPawnID > 0; }
  const Abilities& abilities() const { return mAbilities; }
  // The first ability row present, or null.
  std::shared_ptr<AbilityTable::Data> mainAbility() const;
  int32_t numRolledAbilities() const;
  // The harmonic value of the star-stone reinforce row at the gear's quality; 0 without.
  int32_t factionBoost() const;
  // The localised name, or "G" and the kind when the name is empty.
  std::string name() const;
  std::string fullname() const;
  // The localised description, or a fixed placeholder.
  std::string desc() const;
  int32_t maxQuality() const;
  bool isMaxQuality() const { return quality() >= maxQuality(); }
  // Experience still needed for the next quality; 0 at the top or without its row.
  int32_t resNextQuality() const;

  // A loadout of pawnID took the gear / let it go. An equipped skill scroll is bound to
  // its hero; each removal unbinds it, even while other loadouts still hold it.
  void AddEquipLoadout(int32_t pawnID);
  void RemoveEquipLoadout(int32_t pawnID);

  // The value of parameter parameterIndex (0-2) of the ability in slot abilityIndex at
  // the gear's level (plus levelOffset) and quality; 0 for an empty slot or an index
  // out of range.
  float GetParameter(int32_t abilityIndex, int32_t parameterIndex, int32_t levelOffset) const;

  // The server changed the gear: copies the values into the shared record, refreshes the
  // rows and marks the view changed.
  void UpdateValue(const DataStructure::GearInstance& gi);
  // Whether the view changed since the last call.
  bool ChangeCheck();
  // Whether this weapon or armour can be refined now: the next quality row, the silver
  // and enough idle fodder of its rarity at quality 0.
  bool ReinforceAvailable() const;
  static bool AllowReinforce(GearType type) { return type == GearType::Weapon || type == GearType::Armor; }
  static bool AllowUpgrade(GearType type) { return AllowReinforce(type); }

 private:
  void Refresh();

  std::shared_ptr<DataStructure::GearInstance> mInstance;
  std::shared_ptr<GearTable::Data> mData;
  std::shared_ptr<GearReinforceTable::Data> mQualityData;
  Abilities mAbilities{};
  int32_t mEquipPawnID = 0;
  int32_t mNumEquipLoadout = 0;
  bool mChanged = false;
};

}  // namespace Wrapper
