/*
 * Builds list entries from a gear, a shard stock or a merchandise, giving each an id text, a kind
 * and a held amount.
 */
#include "model/ItemData.h"

#include <string_view>
#include <utility>

#include "model/GearView.h"
#include "model/ShardInstance.h"
#include "tables/MerchType.h"

namespace {

// The enumerator's name, or the number of a type without one.
std::string TypeText(MerchType type) {
  const std::string_view name = MerchTypeName(type);
  return name.empty() ? std::to_string(static_cast<int32_t>(type)) : std::string(name);
}

}  // namespace

// mID is declared before mGear, so the id is read before the pointer is moved away. A null gear
// gives "Gear_0".
ItemData::ItemData(std::shared_ptr<Wrapper::Gear> gear)
    : mID("Gear_" + std::to_string(gear ? gear->id() : 0)),
      mItemType(ItemType::Gear),
      mGear(std::move(gear)),
      mAmount(1) {}

// The id is built in the body from the member, since the parameter has been moved from. A null
// shard gives kind 0 and amount 0.
ItemData::ItemData(std::shared_ptr<DataStructure::ShardInstance> shard)
    : mItemType(ItemType::GearShard), mGearShard(std::move(shard)) {
  const MerchType type = mGearShard ? mGearShard->mType : MerchType::Nothing;
  mID = "GearShard_" + TypeText(type) + "_" + std::to_string(mGearShard ? mGearShard->mKind : 0);
  mAmount = mGearShard ? mGearShard->mAmount : 0;
}

// The entry keeps its own copy of the merchandise. mData0 ends the id and mData1 is the amount:
// ReinforceOil with 2 and 30 gives "Res_ReinforceOil2", amount 30.
ItemData::ItemData(const MerchInfo& merch)
    : mID("Res_" + TypeText(merch.mType) + std::to_string(merch.mData0)),
      mItemType(ItemType::Resource),
      mMerchInfo(std::make_shared<MerchInfo>(merch)),
      mAmount(merch.mData1) {}
