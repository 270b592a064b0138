#pragma once
// GearVariantTable ("GearVariantData"): groups gear kinds that are variants of one root
// gear kind. Each line puts one gear kind into its root's pool with a weight and a
// variant number (0 is the plain gear). A gear kind listed twice fails the load.
// Columns: gear kind, root kind, weight, variant number (i32 each).

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include <tsl/ordered_map.h>

#include "tables/KeyedTable.h"

class GearVariantTable : public KeyedTable<GearVariantTable, int32_t> {
 public:
  // One root's pool; the three lists run in parallel, one entry per line in file order.
  struct Data {
    int32_t mRootKind = 0;
    std::vector<int32_t> mPool;
    std::vector<int32_t> mWeights;
    std::vector<int32_t> mVariantKind;
  };

  static constexpr std::string_view kAsset = "GearVariantData";
  static constexpr auto kKey = &Data::mRootKind;
  static void ReadLine(TableReader& row);

  // The root of a gear kind listed in any pool, or 0.
  static int32_t GetRootGearKind(int32_t kind);
  // The root, and through variantKind the variant number at the kind's first position
  // in the root's pool; 0 and 0 for a kind no pool lists.
  static int32_t GetRootKindWithVariant(int32_t kind, int32_t& variantKind);

  static void Clear() {
    KeyedTable::Clear();
    mMapping.clear();
  }

 private:
  static inline tsl::ordered_map<int32_t, int32_t> mMapping;  // gear kind -> root kind
};
