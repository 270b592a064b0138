#pragma once
// UIModulePawnJewellery: the jewellery panel of the Legion hero screen: one entry for
// the loadout's jewellery (sub type 0), refinable at any rarity (PawnGearPanelBase).
// Main thread only.

#include "heroes/PawnGearPanelBase.h"

class UIModulePawnJewellery : public PawnGearPanelBase {
 public:
  static void Register();

 protected:
  std::vector<Slot> CollectSlots() override;
  bool CanRefine(const Wrapper::Gear& gear) const override;
  GearSubCategory EmptySlotCategory(GearType type, int32_t subType) const override;
};
