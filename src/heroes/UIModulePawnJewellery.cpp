/*
 * Offers a single slot, the loadout's jewellery of sub type 0, and no slot at all while there is
 * no loadout. With nothing worn the slot still exists with a null gear, and its icon follows from
 * the sub type alone, whatever gear type is passed.
 */
#include "heroes/UIModulePawnJewellery.h"

#include "model/GearHelper.h"
#include "model/LoadoutView.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/Text.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"

void UIModulePawnJewellery::Register() {
  auto r = ComponentRegistry::Register<UIModulePawnJewellery>("UIModulePawnJewellery");
  AddPanelProperties(r);
}

std::vector<PawnGearPanelBase::Slot> UIModulePawnJewellery::CollectSlots() {
  std::vector<Slot> slots;
  if (const LoadoutPtr& lo = loadout())
    slots.push_back({lo->GetGear(GearType::Jewellery, 0, 0), GearType::Jewellery, 0});
  return slots;
}

bool UIModulePawnJewellery::CanRefine(const Wrapper::Gear& gear) const {
  (void)gear;
  return true;
}

GearSubCategory UIModulePawnJewellery::EmptySlotCategory(GearType type, int32_t subType) const {
  (void)type;
  return GearHelper::GetSubCategoryOfJewelleryType(static_cast<JewelleryType>(subType));
}
