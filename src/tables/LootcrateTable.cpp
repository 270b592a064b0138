#include "tables/LootcrateTable.h"

#include "tables/TableReader.h"

void LootcrateTable::Load(std::string_view text, bool ignoreMeta) {
  Clear();
  TableReader::ForEachRow(text, ignoreMeta, [](TableReader& row) {
    const int32_t kind = row.ReadInt32();
    const int32_t index = row.ReadInt32();
    auto drop = MerchInfo::Read(row);
    const int32_t weight = row.ReadInt32();
    auto crate = mDataList.Get(kind);
    if (!crate) {
      crate = std::make_shared<Data>();
      crate->mKind = kind;
      mDataList.AddUnique(kind, crate);
    }
    for (Pool& pool : crate->mPools) {
      if (pool.mIndex == index) {
        pool.mDrops.push_back(std::move(drop));
        pool.mWeights.push_back(weight);
        return;
      }
    }
    Pool& pool = crate->mPools.emplace_back();
    pool.mIndex = index;
    pool.mDrops.push_back(std::move(drop));
    pool.mWeights.push_back(weight);
  });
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
