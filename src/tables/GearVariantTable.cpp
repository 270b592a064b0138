/*
 * Collects variant lines into one pool per root and keeps a reverse map from each kind to its
 * root. The reverse map both detects duplicates and leads a lookup straight to the right pool.
 */
#include "tables/GearVariantTable.h"

#include <fmt/format.h>

#include <algorithm>

#include "tables/TableReader.h"

void GearVariantTable::ReadLine(TableReader& row) {
  const int32_t kind = row.ReadInt32();
  const int32_t root = row.ReadInt32();
  const int32_t weight = row.ReadInt32();
  const int32_t variant = row.ReadInt32();
  // Checked before the pool is touched, so a rejected line adds nothing to it.
  if (mMapping.contains(kind)) {
    throw TableError(fmt::format("line {0}, column 0: gear kind {1} is already in a pool", row.line(), kind));
  }
  const auto data = GroupOf(root);
  data->mPool.push_back(kind);
  data->mWeights.push_back(weight);
  data->mVariantKind.push_back(variant);
  mMapping.emplace(kind, root);
}

int32_t GearVariantTable::GetRootGearKind(int32_t kind) {
  const auto it = mMapping.find(kind);
  return it == mMapping.end() ? 0 : it->second;
}

int32_t GearVariantTable::GetRootKindWithVariant(int32_t kind, int32_t& variantKind) {
  // Set first so that each early return leaves 0 behind.
  variantKind = 0;
  const auto it = mMapping.find(kind);
  if (it == mMapping.end()) return 0;
  const std::shared_ptr<Data> data = Get(it->second);
  if (!data) return 0;
  const auto at = std::find(data->mPool.begin(), data->mPool.end(), kind);
  if (at == data->mPool.end()) return 0;
  // The position in the pool also indexes the variants: in a pool of 100, 101, 102 with variants
  // 0, 1, 2, kind 101 sits at position 1 and yields 1.
  variantKind = data->mVariantKind[static_cast<size_t>(at - data->mPool.begin())];
  return it->second;
}
