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

#include "tables/MerchInfo.h"
#include "tables/Table.h"
#include "tables/TableRows.h"

class SelectableProductChoicesTable : public Table {
 public:
  struct Data {
    int32_t mKind = 0;
    std::shared_ptr<MerchInfo> mMerchInfo = std::make_shared<MerchInfo>();
  };

  using Map = TableRows<int32_t, Data>;

  std::string_view assetname() const override { return "SelectableProductChoicesData"; }
  void Load(std::string_view text, bool ignoreMeta) override;

  static std::shared_ptr<Data> getData(int32_t kind) { return mDataList.Get(kind); }
  static std::shared_ptr<MerchInfo> getMerch(int32_t kind);
  static const Map& getDataList() { return mDataList; }
  static void Clear() { mDataList.Clear(); }

 private:
  static inline Map mDataList;
};
