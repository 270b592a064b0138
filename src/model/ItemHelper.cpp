/*
 * Lists the account's gear and merchandise as entries, and totals the reinforcement experience
 * they offer. The total is taken over a newly built list on each call, so it follows the roster
 * and inventory as they stand.
 */
#include "model/ItemHelper.h"

#include <cstddef>

#include "core/Defines.h"
#include "model/GearView.h"
#include "model/ItemData.h"
#include "model/MerchHelperAccount.h"
#include "model/PlayerRoster.h"
#include "tables/GearFeedTable.h"

namespace {

bool IsFeedGear(GearType type) { return type == GearType::Weapon || type == GearType::Armor || type == GearType::Suit; }

}  // namespace

std::vector<std::shared_ptr<ItemData>> ItemHelper::GetAllItems() {
  std::vector<std::shared_ptr<ItemData>> items;
  for (const auto& gear : Wrapper::PlayerRoster::current().gears())
    if (gear && IsFeedGear(gear->type())) items.push_back(std::make_shared<ItemData>(gear));
  for (const MerchInfo& merch : MerchHelper::GetAllMerchs()) items.push_back(std::make_shared<ItemData>(merch));
  return items;
}

int64_t ItemHelper::useableResource(int32_t limitRarity) {
  int64_t total = 0;
  for (const auto& item : GetAllItems()) {
    if (const MerchInfo* merch = item->mMerchInfo.get()) {
      const auto grade = static_cast<std::size_t>(merch->mData0);
      // The grade indexes the points table, so both bounds are checked first; other merchandise
      // and grades outside the table add nothing. With 300 points for a grade, 5 oils of it add
      // 1500.
      if (merch->mType == MerchType::ReinforceOil && merch->mData0 >= 0 &&
          grade < Defines::PointForReinforceOils.size())
        total += static_cast<int64_t>(Defines::PointForReinforceOils[grade]) * item->mAmount;
    } else if (const Wrapper::Gear* gear = item->mGear.get()) {
      // The list includes worn gear, so it is left out here. A rarity equal to the limit still
      // counts.
      if (!IsFeedGear(gear->type()) || gear->hasEquipPawn() || gear->rarity() > limitRarity) continue;
      // Gear whose rarity and quality have no feed row adds nothing.
      if (const auto feed = GearFeedTable::Get(static_cast<int16_t>(gear->rarity()), gear->quality()))
        total += feed->mExperience;
    }
  }
  return total;
}
