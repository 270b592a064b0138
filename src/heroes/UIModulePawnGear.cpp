/*
 * Turns the loadout into four slots, the weapon first and then armour sub types 0 to 2, and
 * chooses the icon for a slot that holds nothing. Without a loadout there are no slots. The
 * one-tap unwear walks the entries on show rather than the loadout, then redraws them.
 */
#include "heroes/UIModulePawnGear.h"

#include <string>

#include "model/GearHelper.h"
#include "model/GearView.h"
#include "model/LegionPawnView.h"
#include "model/LoadoutView.h"
#include "model/PawnView.h"
#include "model/PlayerRoster.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/Text.h"
#include "tables/ClassTable.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"

void UIModulePawnGear::Register() {
  auto r = ComponentRegistry::Register<UIModulePawnGear>("UIModulePawnGear");
  AddPanelProperties(r);
}

std::vector<PawnGearPanelBase::Slot> UIModulePawnGear::CollectSlots() {
  std::vector<Slot> slots;
  const LoadoutPtr& lo = loadout();
  if (!lo) return slots;
  GearPtr weapon = lo->GetGear(GearType::Weapon, 0, 0);
  const bool ownDefault =
      Wrapper::PlayerRoster::current().inRealmMode() || dynamic_cast<const LegionWrapper::Pawn*>(pawn().get());
  // A weapon with id 0 on an ordinary hero outside Realm mode becomes null here, and the slot is
  // pushed with sub type 0; a Legion hero keeps the same weapon.
  if (weapon && weapon->id() <= 0 && !ownDefault) weapon = nullptr;
  slots.push_back({weapon, GearType::Weapon, weapon ? weapon->subType() : 0});
  for (int32_t sub = 0; sub < kArmorSlots; ++sub)
    slots.push_back({lo->GetGear(GearType::Armor, sub, 0), GearType::Armor, sub});
  return slots;
}

bool UIModulePawnGear::CanRefine(const Wrapper::Gear& gear) const { return gear.rarity() >= kRefinableRarity; }

GearSubCategory UIModulePawnGear::EmptySlotCategory(GearType type, int32_t subType) const {
  return EmptySlotCategoryFor(pawn().get(), loadout().get(), type, subType);
}

GearSubCategory UIModulePawnGear::EmptySlotCategoryFor(const Wrapper::Pawn* pawn, Wrapper::Loadout* loadout,
                                                       GearType type, int32_t subType) {
  // An empty weapon slot shows the kind of weapon the hero wields (its default
  // weapon's), not an armour icon.
  if (type == GearType::Weapon) {
    const auto row = loadout ? loadout->weaponData() : nullptr;
    // The cast is made only for 0 to Orb; a missing row or a sub type outside that range gives
    // Nothing.
    return row && row->mSubType >= 0 && row->mSubType <= static_cast<int32_t>(GearSubCategory::Orb)
               ? static_cast<GearSubCategory>(row->mSubType)
               : GearSubCategory::Nothing;
  }
  const auto& classRow = pawn ? pawn->classData() : nullptr;
  return GearHelper::GetSubCategoryOfArmorType(static_cast<ArmorType>(subType), classRow ? classRow->mKind : 0);
}

void UIModulePawnGear::OnetimeUnwear() {
  const LoadoutPtr& lo = loadout();
  if (!lo) return;
  for (const auto& entry : entries()) {
    const GearPtr gear = entry->gear();
    // Built-in weapons shown in a Realm run or for a Legion hero stay on, because their id is not
    // positive.
    if (!gear || gear->id() <= 0) continue;
    std::string explain;
    if (lo->CanUnequipGear(*gear, explain)) lo->RemoveGear(gear->id());
  }
  Refresh();
}
