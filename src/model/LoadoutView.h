#pragma once
// Wrapper::Loadout: one equipment set of one hero over a PawnLoadoutInstance record of
// 20 slots (a gear id and a place each), shared with the player cache. It caches the
// slots' gear views sorted into weapon, passives, gems, core gem, ultra and skin, and
// owns the equip rules. Two flags: gearDirty (the cached views must be rebuilt; every
// cached read rebuilds first) and syncDirty (the record changed here and the player
// cache must send it with the loadout-update request).
//
// A slot's place says where a gear sits within its kind: 0-1 for passive skills, 0-5
// for gems (0 is the core gem), 0 for everything else. A new gear takes the first empty
// slot. Type 0 is the hero's main loadout, 10 + i template i. Main thread only.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/PawnLoadoutInstance.h"
#include "tables/GearTable.h"

namespace Wrapper {

class Gear;
class Pawn;

class Loadout {
 public:
  static constexpr int kSlots = 20;
  static constexpr int kPassives = 2;
  static constexpr int kGems = 6;
  using GearPtr = std::shared_ptr<Gear>;

  explicit Loadout(std::shared_ptr<DataStructure::PawnLoadoutInstance> instance);
  virtual ~Loadout() = default;
  Loadout(const Loadout&) = delete;
  Loadout& operator=(const Loadout&) = delete;

  const DataStructure::PawnLoadoutInstance& instance() const { return *mInstance; }
  int32_t id() const { return mInstance->mID; }
  int16_t type() const { return mInstance->mType; }
  bool canChange() const { return type() < 1; }
  bool syncDirty() const { return mSyncDirty; }
  void syncDirty(bool value) { mSyncDirty = value; }
  void gearDirty(bool value) { mGearDirty = value; }
  bool gearDirty() const { return mGearDirty; }
  // The next read of the cached views rebuilds them.
  void SetGearDirty() { mGearDirty = true; }

  // The hero: the one given with SetPawn, else the owned hero of the record's hero id.
  virtual std::shared_ptr<Pawn> pawn();
  // Ties the loadout to its hero view (a hero that is not one of the player's own).
  void SetPawn(const std::shared_ptr<Pawn>& pawn) { mPawn = pawn; }

  // Cached views, rebuilt first when dirty.
  const std::array<GearPtr, kSlots>& gears();
  const std::array<GearPtr, kPassives>& passives();
  const std::array<GearPtr, kGems>& gems();
  GearPtr weapon();
  GearPtr coreGem();
  GearPtr ultra();
  GearPtr skin();
  // The weapon's row; without a weapon the hero's default weapon row.
  std::shared_ptr<GearTable::Data> weaponData();
  const std::array<int16_t, kSlots>& gearPlaces() const { return mInstance->mGearPlaces; }
  int32_t totalLoad();
  // Hero rarity - total load - 1.
  int32_t availableLoad();

  // Takes the 20 ids and places (server data or a template save): gear-dirty only.
  void CopyFrom(const Loadout& other);
  void CopyFrom(const DataStructure::PawnLoadoutInstance& other);

  bool ContainsGear(int32_t gearID) const;
  bool ContainsEqualOrBetter(const Gear* target) const;
  bool ContainsGearOfKind(int32_t gearKind);
  // The first slot, in slot order, whose gear matches: a skill by sub type and place,
  // the first weapon, armour and jewellery by sub type, a gem by place, the first skin;
  // null for every other type.
  GearPtr GetGear(GearType type, int32_t subType, int16_t place);
  // Clears every slot holding the id; ids below 1 are ignored.
  void RemoveGear(int32_t gearID);

  // The equip checks: false with an explanation (empty for a silent refusal).
  bool CanEquipGear(const Gear& gear, std::string& explain);
  bool CanEquipSkill(const Gear& skillToEquip, int16_t place, std::string& explain);
  bool CanEquipGem(const Gear& gemToEquip, int16_t place, std::string& explain);
  bool SkillEquipWithoutReplace(const Gear& skill, int16_t place);
  bool CanUnequipGear(const Gear& gear, std::string& explain);

  // Puts the gear on at the place, first taking it off another hero, removing what it
  // replaces and, for a weapon of another kind, the gear that kind does not suit.
  // False and nothing changed when the loadout has no free slot left for it; then no
  // removal happens either. notification tells of the unsuited gear removed.
  bool EquipOrReplaceGear(const GearPtr& gearToAdd, int16_t place, std::string& notification);
  // Puts a saved template on this loadout.
  void EquipLoadoutTemplate(Loadout& templ);
  // Swap two worn pieces between their heroes' main loadouts.
  static bool ExchangeGear(const GearPtr& gearA, const GearPtr& gearB);
  static bool ExchangeGem(const GearPtr& gemA, const GearPtr& gemB);

  // The id in the first occupied slot at the place whose gear is exclusive to the hero.
  int32_t GetGearAtPlace(int16_t place);
  int32_t ElementBoostOf(int32_t element);
  bool HasHealAbility();
  std::vector<GearPtr> GetListOfLearnedSkills();

 protected:
  virtual void RefreshGears();
  void RefreshIfDirty() {
    if (mGearDirty) RefreshGears();
  }
  // Empties the sorted views (weapon, passives, gems, core gem, ultra, skin) and the load.
  void ClearSortedViews();
  // Sorts one slotted gear at its place into the views: a sub type of 1 or more adds to
  // the load; a weapon (the last one wins), a passive skill at its place, a gem at its
  // place (the core gem for sub type 0), the ultra, the first skin.
  void SortIntoViews(const GearPtr& view, int16_t place);

  std::shared_ptr<DataStructure::PawnLoadoutInstance> mInstance;
  std::weak_ptr<Pawn> mPawn;
  std::array<GearPtr, kSlots> mGears{};
  std::array<GearPtr, kPassives> mPassives{};
  std::array<GearPtr, kGems> mGems{};
  GearPtr mWeapon;
  GearPtr mCoreGem;
  GearPtr mUltra;
  GearPtr mSkin;
  int32_t mTotalLoad = 0;
  bool mGearDirty = true;
  bool mSyncDirty = false;

 private:
  int IndexOfGear(int32_t gearID) const;
  void RemoveGearAtIndex(int index);
  int16_t PlaceOf(const Gear& gear) const;
  int IndexOfFree() const;
};

}  // namespace Wrapper
