#pragma once
// SelectableProductChoicesTable ("SelectableProductChoicesData"): what each choice kind
// of a selectable product gives. Columns: kind, merchandise triple. A kind given
// twice keeps the later row; hot-fix rows are dropped.
//
// Each row owns one MerchInfo created with it and getMerch hands out that same
// object every time: the selectable product screens match choices by its identity.

#include <cstdint>
#include <memory>
#include <string_view>

#include "tables/KeyedTable.h"
#include "tables/MerchInfo.h"
#include "tables/TableRows.h"

class SelectableProductChoicesTable : public KeyedTable<SelectableProductChoicesTable, int32_t> {
 public:
  struct Data {
    int32_t mKind = 0;
    std::shared_ptr<MerchInfo> mMerchInfo = std::make_shared<MerchInfo>();
  };

  using Map = TableRows<int32_t, Data>;

  static constexpr std::string_view kAsset = "SelectableProductChoicesData";
  static constexpr auto kKey = &Data::mKind;
  static constexpr DuplicateKeys kDuplicates = DuplicateKeys::Replace;
  static std::shared_ptr<Data> ReadRow(TableReader& row);

  static std::shared_ptr<Data> getData(int32_t kind) { return storage().Get(kind); }
  static std::shared_ptr<MerchInfo> getMerch(int32_t kind);
  static const Map& getDataList() { return storage(); }
};
