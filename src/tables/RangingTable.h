#pragma once
// RangingTable ("RangingData"): the Ranging boss chapters, by chapter id and by
// catalog (the last row stored for a catalog wins).
//
// Columns: chapter (i32); reward triple; drop id, catalog (i32); name key (text);
// count N of displayed merchandise (i32) and N triples; a count of 0 or less is
// followed by nothing and shows none.
//
// A repeated chapter id, in the text or from a hot-fix row, replaces the row with a
// warning; the row is also stored under its catalog. An entry under a replaced row's
// former catalog stays.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "tables/KeyedTable.h"
#include "tables/MerchInfo.h"
#include "tables/TableRows.h"

class TableReader;

class RangingTable : public KeyedTable<RangingTable, int32_t> {
 public:
  struct Data {
    int32_t mChapter = 0;
    std::shared_ptr<MerchInfo> mReward;
    int32_t mDropID = 0;
    int32_t mCatalog = 0;
    std::string mNameKey;
    int32_t mMerchNumber = 0;
    std::vector<std::shared_ptr<MerchInfo>> mDisplayMerches;  // empty when the count is below 1
  };

  using Map = TableRows<int32_t, Data>;

  static constexpr std::string_view kAsset = "RangingData";
  static constexpr auto kKey = &Data::mChapter;
  static constexpr DuplicateKeys kDuplicates = DuplicateKeys::Replace;
  static constexpr bool kHotfix = true;
  static std::shared_ptr<Data> ReadRow(TableReader& row);

  // The row stored under the catalog; null when absent.
  static std::shared_ptr<Data> GetByCatalog(int32_t catalog) { return mDataList1.Get(catalog); }
  static void Clear();

 private:
  friend TableBase<RangingTable>;
  static void Added(const std::shared_ptr<Data>& data);
  static void Replacing(const Data& data);

  static inline Map mDataList1;
};
