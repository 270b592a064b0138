#pragma once
// MonthFundTypeTable ("MonthFundTypeData"): the month funds that can be bought, a
// list in text order (duplicates kept; Get finds the first). Each row registers its
// product in the product index (shop type MonthFundBundle, its fund type).
//
// Columns: fund id, fund type, one i32 not kept (i32); name key (text); Money1
// granted at once (i32); sale start, sale end, claim end (i64); product identifier
// (text). The live times come from the server.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "tables/KeyedTable.h"

class MonthFundTypeTable : public ListTable<MonthFundTypeTable> {
 public:
  enum class Type : int32_t {
    Fund1 = 1,
    Fund2 = 2,
  };

  struct Data {
    int32_t mKeyId = 0;
    Type mTypeId = Type::Fund1;
    std::string mNameKey;
    int32_t mReward = 0;
    int64_t mStartTime = 0;
    int64_t mEndTime = 0;
    int64_t mFinalTime = 0;
    std::string mProductId;
  };

  static constexpr std::string_view kAsset = "MonthFundTypeData";
  static constexpr auto kLookupKey = &Data::mKeyId;
  static std::shared_ptr<Data> ReadRow(TableReader& row);

 private:
  friend TableBase<MonthFundTypeTable>;
  static void Added(const std::shared_ptr<Data>& data);
};
