#pragma once
// UISystemRealmChangeGear: the additive scene "RealmChangeGear", opened by the gear and
// jewellery panels' equip buttons during a Realm run. It is the roster's change gear
// screen over the run's own gear pool: only free, obtained pieces of the run that fit the
// slot are offered (no weapon-type tabs; a hero whose row locks its weapon type sees
// only that type), the piece the slot held leaves the run for good (marked for removal),
// and every change is sent at once as RealmGearUse. No reinforce, refine or take-off.
// Main thread only.
//
//   UISystemRealmChangeGear::Show(runLoadout, GearType::Armor, 1);

#include <cstdint>

#include "gear/UISystemChangeGear.h"

class UISystemRealmChangeGear : public UISystemChangeGear {
 public:
  static constexpr const char* kRealmSceneName = "RealmChangeGear";

  // Stores the run loadout and the slot and loads the scene; nothing without a loadout.
  static void Show(LoadoutPtr loadout, GearType type, int32_t subType);
  // The run loadout of the run hero of the id; null when the run has no such hero.
  static LoadoutPtr RunLoadout(int32_t pawnId);

  // Whether the run's piece is offered for the slot: obtained, not the current piece,
  // not marked for removal, of the slot's type (armour also of its sub type), of the
  // locked weapon type for a hero whose row locks it, wearable by the hero's class and
  // worn by no one.
  bool RealmGearFilter(const GearPtr& gear) const;

  static void Register();

 protected:
  LoadoutPtr& displayLoadout() const override { return mRunLoadout; }
  GearType displayGearType() const override { return mRunGearType; }
  int32_t displaySubType() const override { return mRunSubType; }
  void BuildFilters() override;
  void RefreshList() override;
  void EquipSelected(const GearPtr& picked) override;
  bool offersUpgrades() const override { return false; }

 private:
  static inline LoadoutPtr mRunLoadout;
  static inline GearType mRunGearType = GearType::Weapon;
  static inline int32_t mRunSubType = 0;
};
