#pragma once
// XarenaTierTable ("XarenaTierData"): the rank bands of the Xarena with the honour they
// earn per minute and their season rewards. The rank comes from the server; this table
// maps it to its band. Keyed by tier; keys are unique (a second row of a tier fails
// the load) and enumerate in text order.
//
// Columns (i32): tier, the larger and the smaller end of the band's rank range (both
// inclusive), honour per minute, a reward count n and n reward triples. A row whose
// two ends are both 0 is the band of rank 0.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "tables/KeyedTable.h"
#include "tables/MerchInfo.h"
#include "tables/TableRows.h"

class XarenaTierTable : public KeyedTable<XarenaTierTable, int32_t> {
 public:
  struct Data {
    int32_t mTier = 0;
    int32_t mMaxRank = 0;
    int32_t mMinRank = 0;
    int32_t mHonorPerMinute = 0;
    std::vector<std::shared_ptr<MerchInfo>> mRewards;  // exactly the count's triples
  };

  static constexpr std::string_view kAsset = "XarenaTierData";
  static constexpr auto kKey = &Data::mTier;
  static std::shared_ptr<Data> ReadRow(TableReader& row);

  // The first band in text order with mMinRank <= rank <= mMaxRank: a rank on a
  // boundary belongs to the band that names it, and where bands overlap the earlier
  // wins. Null when no band holds the rank.
  static std::shared_ptr<Data> GetByRank(int32_t rank);
};
