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

#include "tables/Table.h"

class MonthFundTypeTable : public Table {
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

  using Rows = std::vector<std::shared_ptr<Data>>;

  std::string_view assetname() const override { return "MonthFundTypeData"; }
  void Load(std::string_view text, bool ignoreMeta) override;

  static const Rows& AllData() { return mData; }
  // The first fund of the id; null when none has it.
  static std::shared_ptr<Data> Get(int32_t keyId);
  static void Clear() { mData.clear(); }

 private:
  static inline Rows mData;
};
