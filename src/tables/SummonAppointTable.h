#pragma once
// SummonAppointTable ("SummonAppointData"): the heroes that can be appointed for the
// appointment pools, in text order. A line: id, then the merchandise triple of the
// appointed hero. Rows are a list: a repeated id stays, and Get finds the first.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "tables/KeyedTable.h"
#include "tables/MerchInfo.h"

class SummonAppointTable : public ListTable<SummonAppointTable> {
 public:
  struct Data {
    int32_t mKeyId = 0;
    std::shared_ptr<MerchInfo> mMerchPawn;
  };

  static constexpr std::string_view kAsset = "SummonAppointData";
  static constexpr auto kLookupKey = &Data::mKeyId;
  static std::shared_ptr<Data> ReadRow(TableReader& row);
};
