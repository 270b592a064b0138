#pragma once
// UIModulePawnGear: the gear panel of the map modes' and Legion's hero screens: one
// weapon entry and the three armour entries in sub-type order (PawnGearPanelBase). A
// hero's built-in default weapon (id 0) shows as an empty slot, except in a Realm run
// or for a Legion hero, whose loadouts hold it as their own. Refining is for pieces of
// rarity 4 and up. Main thread only.

#include "heroes/PawnGearPanelBase.h"

class UIModulePawnGear : public PawnGearPanelBase {
 public:
  static constexpr int32_t kArmorSlots = 3;

  // Takes the shown weapon and armour off the loadout where its rules allow, then
  // refreshes.
  void OnetimeUnwear();

  static void Register();
  // The icon an empty slot of this type and sub type shows for the hero: the kind of
  // weapon it wields (its default weapon's), or its class's armour for that part.
  static GearSubCategory EmptySlotCategoryFor(const Wrapper::Pawn* pawn, Wrapper::Loadout* loadout, GearType type,
                                              int32_t subType);

 protected:
  std::vector<Slot> CollectSlots() override;
  bool CanRefine(const Wrapper::Gear& gear) const override;
  GearSubCategory EmptySlotCategory(GearType type, int32_t subType) const override;
};
