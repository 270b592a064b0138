/*
 * Folds lines of single drops into crates and their pools, and searches those pools for a given
 * drop.
 */
#include "tables/LootcrateTable.h"

#include <algorithm>

#include "tables/TableReader.h"

void LootcrateTable::ReadLine(TableReader& row) {
  const int32_t kind = row.ReadInt32();
  const int32_t index = row.ReadInt32();
  auto drop = MerchInfo::Read(row);
  const int32_t weight = row.ReadInt32();
  const auto crate = GroupOf(kind);
  auto pool = std::find_if(crate->mPools.begin(), crate->mPools.end(),
                           [index](const Pool& held) { return held.mIndex == index; });
  if (pool == crate->mPools.end()) {
    // Inserting can move the vector's storage, so the iterator is taken anew from emplace. Pool
    // indices 2, 1, 2 give two pools, the first with two drops.
    pool = crate->mPools.emplace(pool);
    pool->mIndex = index;
  }
  pool->mDrops.push_back(std::move(drop));
  pool->mWeights.push_back(weight);
}

bool LootcrateTable::IsDropOf(MerchType type, int32_t data0, const Data* crate) {
  if (!crate) return false;
  for (const Pool& pool : crate->mPools) {
    for (const auto& drop : pool.mDrops) {
      if (drop && drop->mType == type && drop->mData0 == data0) return true;
    }
  }
  return false;
}
