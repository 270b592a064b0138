#pragma once
// ItemData: one entry of a material list: a held weapon, piece of armour or suit, a
// shard stock or a held merchandise, with the amount held when the entry was made and
// the amount a list has chosen of it. mID identifies the entry across lists made at
// different times ("Gear_15", "GearShard_GearShard_40101", "Res_ReinforceOil2").

#include <cstdint>
#include <memory>
#include <string>

#include "model/ItemType.h"
#include "tables/MerchInfo.h"

namespace DataStructure {
class ShardInstance;
}
namespace Wrapper {
class Gear;
}

class ItemData {
 public:
  // A gear entry: amount 1.
  explicit ItemData(std::shared_ptr<Wrapper::Gear> gear);
  // A shard entry: the shard's amount.
  explicit ItemData(std::shared_ptr<DataStructure::ShardInstance> shard);
  // A merchandise entry: amount = the merchandise's amount.
  explicit ItemData(const MerchInfo& merch);

  // The same entry: both ids equal.
  bool Equal(const ItemData& other) const { return mID == other.mID; }

  std::string mID;
  ItemType mItemType = ItemType::Count;
  // The one source of the entry; the other two stay null.
  std::shared_ptr<Wrapper::Gear> mGear;
  std::shared_ptr<DataStructure::ShardInstance> mGearShard;
  std::shared_ptr<MerchInfo> mMerchInfo;
  int32_t mAmount = 0;         // held
  int32_t mSeletedAmount = 0;  // chosen, 0 to mAmount
};
