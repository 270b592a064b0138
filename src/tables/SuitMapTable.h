#pragma once
// SuitMapTable ("SuitMapData"): which suit a gear kind belongs to. Kept by gear kind
// (unique) and as a list in file order for the designer tool's export.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "tables/KeyedTable.h"
#include "tables/TableRows.h"

class SuitMapTable : public ListTable<SuitMapTable> {
 public:
  struct Data {
    int32_t mGearKind = 0;
    int32_t mSuitKind = 0;
  };

  static constexpr std::string_view kAsset = "SuitMapData";
  static std::shared_ptr<Data> ReadRow(TableReader& row);

  static std::shared_ptr<Data> Get(int32_t kind) { return mData.Get(kind); }
  // True when the gear kind has a row whose suit kind is above 0.
  static bool IsSuit(int32_t gearKind);
  static void Clear();

  // The designer editor's writes: a row for a gear kind that has none (a kind already
  // present is left as it is), and a gear kind's row removed.
  static void AddData(const std::shared_ptr<Data>& row) {
    if (!row || mData.Contains(row->mGearKind)) return;
    mData.AddUnique(row->mGearKind, row);
    storage().push_back(row);
  }
  static bool Remove(int32_t gearKind) {
    if (!mData.Remove(gearKind)) return false;
    std::erase_if(storage(), [gearKind](const auto& row) { return row->mGearKind == gearKind; });
    return true;
  }

 private:
  friend TableBase<SuitMapTable>;
  // Files the row under its gear kind.
  static void Added(const std::shared_ptr<Data>& data);

  static inline TableRows<int32_t, Data> mData;
};
